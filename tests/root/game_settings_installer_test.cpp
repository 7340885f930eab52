/*
 * Checks how the game's settings are read from JSON and handed to the container. LoadText and
 * LoadFile turn an asset into one settings object whose records are filled member by member; a
 * broken asset raises SettingsException with the source name and the problem, while an unknown
 * member is just logged. Install then binds the records of such an object into a Container. The
 * name given next to a text serves as a label in messages, which is why inline texts can be loaded
 * under invented names.
 */
#include "root/game_settings_installer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/container.h"
#include "engine/base/log.h"
#include "engine/data/json_record.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"

namespace Tavrix {
namespace {

// Gives the message of the SettingsException that loading raised, or an empty text when loading
// succeeded. An exception of another type is not caught here and fails the calling test.
std::string ErrorOf(std::string_view text) {
  try {
    GameSettingsInstaller::LoadText(text, "assets/settings.json");
  } catch (const SettingsException& e) {
    return e.what();
  }
  return "";
}

TEST(GameSettingsInstaller, TheShippedAssetLoadsAndHasOneMemberPerRecord) {
  const std::string path = std::string(REELHAVEN_SOURCE_DIR) + "/assets/settings.json";
  const auto settings = GameSettingsInstaller::LoadFile(path);
  // The code default is 3 as well, so this line alone does not show that the member was read from
  // the asset.
  EXPECT_EQ(settings.RaidSettings.TryCount, 3);
  std::ifstream file(path);
  // An ordered parse keeps the members in file order. The comparison below is of vectors, so the
  // asset must list its records in the same order as the fields of GameSettingsInstaller, with
  // none missing, added or swapped.
  const auto asset = nlohmann::ordered_json::parse(file);
  std::vector<std::string> members;
  for (const auto& item : asset.items()) members.push_back(item.key());
  std::vector<std::string> fields;
  engine::ForEachField<GameSettingsInstaller>([&](const auto& field) { fields.emplace_back(field.name); });
  EXPECT_EQ(members, fields);
}

TEST(GameSettingsInstaller, RecordsAreFilledFromTheirMembers) {
  const auto settings = GameSettingsInstaller::LoadText(R"({
    "MapSettings": {
      "Maps": [{"Map": {"Name": "Meadow", "Buildings": [{"Name": "Mill",
        "Upgrades": [{"Level": 1, "Price": 100, "Sprite": "mill_1"}]}]}, "GlobalMapSprite": "meadow"}],
      "DestroyedSprite": "ruin"
    },
    "RaidSettings": {"RewardSoft": [1000, 2000], "FakeNames": ["Ann"]},
    "AttackSettings": {"RewardSoft": [10], "BlockedRewardSoft": [5]}
  })",
                                                        "inline");
  ASSERT_EQ(settings.MapSettings.Maps.size(), 1u);
  const Map& map = settings.MapSettings.Maps[0].Map;
  EXPECT_EQ(map.Name, "Meadow");
  ASSERT_EQ(map.Buildings.at(0).Upgrades.size(), 1u);
  EXPECT_EQ(map.Buildings[0].Upgrades[0].Price, 100);
  // The upgrade in the text has no Template, so the field stays empty and loading does not fail.
  EXPECT_EQ(map.Buildings[0].Upgrades[0].Template, "");
  EXPECT_EQ(settings.MapSettings.DestroyedSprite, "ruin");
  EXPECT_EQ(settings.RaidSettings.RewardSoft, (std::vector<int32_t>{1000, 2000}));
  EXPECT_EQ(settings.RaidSettings.TryCount, 3) << "missing members keep their code default";
  EXPECT_EQ(settings.AttackSettings.BlockedRewardSoft, (std::vector<int32_t>{5}));
}

TEST(GameSettingsInstaller, BadAssetsNameTheFilePositionAndProblem) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"{\n  \"Main\": {},\n  \"SlotConfig\": {,\n}",
       "Settings file assets/settings.json: malformed JSON: parse error at line 3, column"},
      {"", "Settings file assets/settings.json: malformed JSON: parse error at line 1, column 1"},
      {"[1, 2]", "Settings file assets/settings.json: expected an object, found an array"},
      {R"({"RaidSettings": {"TryCount": "three"}})",
       "Settings file assets/settings.json: RaidSettings.TryCount: expected an integer, found a string"},
      {R"({"MapSettings": {"Maps": [{"Map": {"Buildings": [{"Upgrades": [{"Price": 1.5}]}]}}]}})",
       "Settings file assets/settings.json: MapSettings.Maps[0].Map.Buildings[0].Upgrades[0].Price: expected an "
       "integer"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text);
    // With a start position of 0, rfind can match at the very beginning alone, so this is a prefix
    // check. The rest of the message, such as the column number after "column", stays free.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "input: " << c.text << "\nerror: " << error;
  }
}

TEST(GameSettingsInstaller, UnknownMembersAreReportedAndIgnored) {
  engine::log::Capture capture;
  // The record name is spelled with one t, so the 9 inside it reaches no field and TryCount stays
  // at 3.
  const auto settings = GameSettingsInstaller::LoadText(R"({"RaidSetings": {"TryCount": 9}})", "inline");
  EXPECT_EQ(settings.RaidSettings.TryCount, 3);
  EXPECT_EQ(capture.Count(engine::log::Level::Warning, "Settings file inline: unknown member RaidSetings"), 1u);
}

TEST(GameSettingsInstaller, MissingFileIsAStartUpError) {
  EXPECT_THROW(GameSettingsInstaller::LoadFile("/nonexistent/settings.json"), SettingsException);
}

TEST(GameSettingsInstaller, InstallBindsEveryRecordAsASharedInstance) {
  engine::FrameTime time;
  engine::Scheduler scheduler(time);
  Container container(time, scheduler);
  GameSettingsInstaller settings;
  settings.Install(container);
  // Addresses are compared, not values: a binding that copied the record would hold equal values
  // and still fail here. The resolved records live inside `settings`, which therefore has to
  // outlive their use.
  EXPECT_EQ(&container.Resolve<ProjectInstaller::Settings>(), &settings.Main);
  EXPECT_EQ(&container.Resolve<Slot::SpritesSetting>(), &settings.SpritesSetting);
  EXPECT_EQ(&container.Resolve<Slot::SlotConfig>(), &settings.SlotConfig);
  EXPECT_EQ(&container.Resolve<MapManagerSettings>(), &settings.MapSettings);
  EXPECT_EQ(&container.Resolve<Raid::RaidManagerSettings>(), &settings.RaidSettings);
  EXPECT_EQ(&container.Resolve<Raid::AttackManagerSettings>(), &settings.AttackSettings);
  EXPECT_EQ(&container.Resolve<WheelFortune::WheelFortuneConfig>(), &settings.WheelFortuneConfig);
  EXPECT_EQ(&container.Resolve<RateUs::RateUsConfig>(), &settings.RateUsConfig);
  EXPECT_EQ(&container.Resolve<Ad::AdConfig>(), &settings.AdConfig);
  EXPECT_EQ(&container.Resolve<Sound::SoundsManagerSettings>(), &settings.SoundsConfig);
}

}  // namespace
}  // namespace Tavrix
