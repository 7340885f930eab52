// Damage in a stored container costs only what is damaged: a byte that is
// not UTF-8 or a field of the wrong kind falls back to that field's default
// (with a line naming the record and the field), every other field and
// record loads, and the original text is kept aside once.
#include <gtest/gtest.h>

#include <string>

#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "economy/economy_save_data.h"
#include "engine/base/log.h"
#include "engine/store/memory_key_value_store.h"
#include "map/map_manager.h"
#include "map/map_save_data.h"
#include "root/game_save_records.h"
#include "slot/slot_manager.h"
#include "slot/slot_save_data.h"
#include "support/game_rig.h"
#include "tutor/tutor_save_data.h"

namespace Tavrix {
namespace {

using engine::log::Level;

// A stored progress container of a player some way in, with `economy`,
// `slot` and `map` as the texts of those records (JSON-escaped by hand).
std::string Container(const std::string& economy, const std::string& slot, const std::string& map) {
  return "{\n  \"SaveDatas\": {\n    \"EconomySaveData\": \"" + economy + "\",\n    \"SlotSaveData\": \"" + slot +
         "\",\n    \"MapSaveData\": \"" + map +
         "\",\n    \"TutorSaveData\": \"{\\n  \\\"Tutors\\\": [\\n    \\\"FirstTutor\\\"\\n  ]\\n}\"\n  }\n}";
}
const std::string kEconomy = "{\\n  \\\"Multi\\\": 2,\\n  \\\"Stars\\\": 9,\\n  \\\"_softMoney\\\": 123456\\n}";
const std::string kSlot =
    "{\\n  \\\"IsNeedUpdate\\\": true,\\n  \\\"GlobalSpinsCount\\\": 812,\\n  \\\"_energy\\\": 31\\n}";
const std::string kMap =
    "{\\n  \\\"CurrentMap\\\": 1,\\n  \\\"BuildingsProgress\\\": [\\n    2,\\n    1,\\n    0,\\n    0,\\n    0\\n  ],"
    "\\n  \\\"CountShield\\\": 2\\n}";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(SaveDamage, OneDamagedFieldCostsOnlyThatField) {
  const struct {
    const char* name;
    std::string stored;
    const char* line;  // names the record and the field (the record alone when no field name reads)
    int shields, spins, energy, coins, stars;
  } cases[] = {
      {"a byte that is not UTF-8 in a map field",
       Container(kEconomy, kSlot, Replace(kMap, "\\\"CountShield\\\": 2", "\\\"CountShield\\\": 2\xff")),
       "Save Exception MapSaveData.CountShield", 0, 812, 31, 123456, 9},
      {"a text where a boolean belongs",
       Container(kEconomy, Replace(kSlot, "\\\"IsNeedUpdate\\\": true", "\\\"IsNeedUpdate\\\": \\\"true\\\""), kMap),
       "Save Exception SlotSaveData.IsNeedUpdate", 2, 812, 31, 123456, 9},
      {"a broken number",
       Container(Replace(kEconomy, "\\\"Stars\\\": 9", "\\\"Stars\\\": 9x"), kSlot, kMap), "Save Exception EconomySaveData.Stars",
       2, 812, 31, 123456, 0},
      {"a byte that is not UTF-8 in a field name",
       Container(kEconomy, Replace(kSlot, "\\\"_energy\\\"", "\\\"_ener\xc3gy\\\""), kMap), "SlotSaveData stored under SaveDatas could not be read whole",
       2, 812, 0, 123456, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::log::Capture capture;
    engine::MemoryKeyValueStore store;
    store.SetString(SaveManager::SAVE_KEY, c.stored);
    SaveManager save{GameSaveRecords()};
    save.Inject(store);
    save.Initialize();
    EXPECT_TRUE(capture.Contains(Level::Error, c.line)) << "no line: " << c.line;
    EXPECT_EQ(save.GetSaveData<MapSaveData>()->CountShield, c.shields);
    EXPECT_EQ(save.GetSaveData<MapSaveData>()->CurrentMap, 1);
    EXPECT_EQ(*save.GetSaveData<MapSaveData>()->BuildingsProgress, (std::vector<int32_t>{2, 1, 0, 0, 0}));
    EXPECT_EQ(save.GetSaveData<Slot::SlotSaveData>()->GlobalSpinsCount, c.spins);
    EXPECT_EQ(save.GetSaveData<Slot::SlotSaveData>()->Energy(), c.energy);
    EXPECT_EQ(save.GetSaveData<EconomySaveData>()->SoftMoney(), c.coins);
    EXPECT_EQ(save.GetSaveData<EconomySaveData>()->Stars, c.stars);
    EXPECT_EQ(save.GetSaveData<Tutor::TutorSaveData>()->Tutors, (std::vector<std::string>{"FirstTutor"}));

    // The original is kept aside once; later saves neither copy it again
    // nor bring the damage back.
    ASSERT_TRUE(save.ForceSave());
    save.GetSaveData<EconomySaveData>()->Multi = 3;
    ASSERT_TRUE(save.ForceSave());
    EXPECT_EQ(store.GetString("SaveDatas.unreadable"), c.stored);
    EXPECT_EQ(store.Size(), 3u);  // the two containers and the one kept copy
    SaveManager again{GameSaveRecords()};
    capture.Clear();
    again.Inject(store);
    again.Initialize();
    EXPECT_EQ(capture.CountAny("Save Exception"), 0u);
    EXPECT_EQ(again.GetSaveData<EconomySaveData>()->SoftMoney(), c.coins);
  }
}

// The game started over a store whose map record holds a byte that is not
// UTF-8: coins, levels, energy and the tutorial stay the player's.
TEST(SaveDamage, TheGameKeepsTheProgressAroundADamagedByte) {
  test_support::GameRig rig;
  rig.clock.SetSecondsSinceBoot(-1);
  // Rivals have just been (no simulated attack at this start).
  const std::string map = Replace(kMap, "\\\"CountShield\\\": 2",
                                  "\\\"CountShield\\\": 2,\\n  \\\"DateTimeLastAttack\\\": \\\"" +
                                      rig.clock.UtcNow().ToIsoString() + "\\\"");
  rig.store.SetString(SaveManager::SAVE_KEY,
                      Container(kEconomy, kSlot, Replace(map, "\\\"CurrentMap\\\": 1", "\\\"CurrentMap\\\": 1\xfe")));
  auto& container = rig.StartRoot().GetContainer();
  EXPECT_EQ(container.Resolve<EconomyManager>().SoftMoney(), 123456);
  EXPECT_EQ(container.Resolve<EconomyManager>().Stars(), 9);
  EXPECT_EQ(container.Resolve<Slot::SlotManager>().GetEnergy(), 31);
  EXPECT_EQ(container.Resolve<MapManager>().GetBuildingLevel(0), 2);
  EXPECT_EQ(container.Resolve<MapManager>().GetLevelMap(MapManager::PLAYER_ID), 0);  // the damaged field's default
  EXPECT_TRUE(rig.log.Contains(Level::Error, "Save Exception MapSaveData.CurrentMap"));
}

}  // namespace
}  // namespace Tavrix
