// What the settings name must exist: checked over the real composition root's
// container as the game program does, a template, machine look, sound clip or
// picture that is not there stops start-up, naming where the settings refer
// to it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

#include "root/game_root.h"
#include "root/game_settings_installer.h"
#include "root/settings_content_check.h"
#include "sound/sound_files.h"
#include "support/game_rig.h"
#include "support/program_runner.h"
#include "support/sound_files.h"
#include "support/temp_dir.h"

namespace Tavrix {
namespace {

// Settings name a picture without its extension, so either an .svg or a .png of that name will do.
// The lookup goes to the source tree's assets, not to a copy.
bool ShippedPictureExists(const std::string& name) {
  const std::filesystem::path pictures = std::filesystem::path(REELHAVEN_SOURCE_DIR) / "assets" / "pictures";
  return std::filesystem::exists(pictures / (name + ".svg")) || std::filesystem::exists(pictures / (name + ".png"));
}

// This is the baseline for the cases below: since the unedited settings pass, an error there comes
// from the edit alone.
TEST(SettingsContentCheck, TheShippedSettingsNameOnlyWhatExists) {
  test_support::GameRig rig;
  EXPECT_NO_THROW(CheckSettingsContent(rig.InstallRoot().GetContainer(), &ShippedPictureExists));
}

TEST(SettingsContentCheck, AnythingMissingStopsStartUpNamingWhereItIsNamed) {
  // Each case makes one edit to its own copy of the shipped settings; line is the part of the
  // error message that must name the place.
  struct Case {
    const char* name;
    std::function<void(GameSettingsInstaller&)> edit;
    const char* line;
  };
  // Maps and buildings are numbered from 0 in the messages but levels from 1: Upgrades[1] of
  // Buildings[1] in Maps[0] is reported as map 0, building 1, level 2. The expected lines also
  // quote shipped names such as 'Meadow Vale', so renaming a map or building in the settings means
  // changing them here.
  const std::vector<Case> cases = {
      {"building template",
       [](GameSettingsInstaller& s) { s.MapSettings.Maps[1].Map.Buildings[2].Upgrades[0].Template = "no_such_piece"; },
       "map 1 'Misty Harbor', building 2 '"},
      {"level template", [](GameSettingsInstaller& s) { s.MapSettings.Maps[0].Map.LevelHelper = "map_level_nowhere"; },
       "map 0 'Meadow Vale': the level template 'map_level_nowhere' is not registered"},
      {"machine look", [](GameSettingsInstaller& s) { s.SlotConfig.SlotLevelsMap[3] = "SlotMachineVisual_9"; },
       "the machine look 3 'SlotMachineVisual_9' of SlotLevelsMap is not registered"},
      {"sound clip", [](GameSettingsInstaller& s) { s.SoundsConfig.Sounds[0].AudioClips.push_back("NoSuchClip"); },
       "the sound 'ClickButton' names the clip 'NoSuchClip', which has no recipe and no file"},
      {"picture", [](GameSettingsInstaller& s) { s.MapSettings.Maps[0].Map.Buildings[1].Upgrades[1].Sprite = "gone"; },
       "map 0 'Meadow Vale', building 1 'Bakery', level 2: the picture 'gone' does not exist"},
      {"building name", [](GameSettingsInstaller& s) { s.MapSettings.Maps[2].Map.Buildings[0].Name = "Sand Castle"; },
       "map 2 'Amber Dunes', building 0 'Sand Castle': the text 'building.Sand Castle' is not in assets/texts/en.po"},
      {"map name", [](GameSettingsInstaller& s) { s.MapSettings.Maps[3].Map.Name = "Snowy Peak"; },
       "map 3 'Snowy Peak': the text 'map.Snowy Peak' is not in assets/texts/en.po"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case, so that no root or setting is carried over from the case before.
    test_support::GameRig rig;
    GameSettingsInstaller settings = test_support::ShippedSettings();
    c.edit(settings);
    try {
      CheckSettingsContent(rig.InstallRoot(std::move(settings)).GetContainer(), &ShippedPictureExists);
      // Reached only when the check let the broken settings through. An exception of another type
      // is not caught below and fails the test as well.
      ADD_FAILURE() << "started";
    } catch (const SettingsException& e) {
      EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
      // The count proves that the one edit gave one complaint, with no further errors following
      // from it.
      EXPECT_NE(std::string(e.what()).find("1 thing that does not exist"), std::string::npos) << e.what();
    }
  }
}

TEST(SettingsContentCheck, ASoundFileMakesANewClipNameGood) {
  test_support::TempDir folder;
  // The clip takes its name from the file name without .wav, which is the name added to the first
  // sound below.
  test_support::WriteWavTone(folder / "DesignerChime.wav", 0.3);
  test_support::GameRig rig;
  // The folder has to be handed to the rig before InstallRoot(), since the check runs over the
  // container built there.
  rig.soundFiles = Sound::SoundFiles(folder.Path());
  GameSettingsInstaller settings = test_support::ShippedSettings();
  settings.SoundsConfig.Sounds[0].AudioClips.push_back("DesignerChime");
  // No picture lookup is passed, as this case is only about sounds.
  EXPECT_NO_THROW(CheckSettingsContent(rig.InstallRoot(std::move(settings)).GetContainer(), {}));
}

// The game program runs the check: a designer's slip in settings.json stops
// start-up with the line, before any frame.
TEST(SettingsContentCheck, TheProgramRefusesToStartNamingTheSlip) {
  test_support::TempDir dir;
  const auto assets = dir.Path() / "assets";
  // The whole assets folder is copied because the program needs the rest of it to start, and the
  // edit must not touch the source tree.
  std::filesystem::copy(std::filesystem::path(REELHAVEN_SOURCE_DIR) / "assets", assets,
                        std::filesystem::copy_options::recursive);
  nlohmann::json settings = nlohmann::json::parse(test_support::ReadFileBytes(assets / "settings.json"));
  // operator[] adds a key that is not there, so if settings.json changes its layout this line will
  // not fail; the missing message below will. Index 0 of Upgrades is the level 1 in that message.
  settings["MapSettings"]["Maps"][0]["Map"]["Buildings"][0]["Upgrades"][0]["Template"] = "no_such_piece";
  test_support::WriteFileBytes(assets / "settings.json", settings.dump(2));

  // The frame limit ends the run even if the program starts after all, and the data directory lies
  // in the temporary folder so that no real save is used.
  const auto run = test_support::RunGame({"--headless", "--frames", "2", "--assets", assets.string(), "--data-dir",
                                          (dir.Path() / "data").string()});
  // Both checks are needed: a failing exit code alone could have another cause, and the message
  // alone would not show that start-up stopped.
  EXPECT_NE(run.exit_code, 0);
  EXPECT_NE(run.output.find("map 0 'Meadow Vale', building 0 'Windmill', level 1: the template 'no_such_piece' is "
                            "not registered"),
            std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace Tavrix
