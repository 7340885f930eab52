// A damaged or edited save may hold any value in any field: every manager
// keeps what it loads inside the range its rules allow, with one line per
// field it moved, and the game starts and plays on.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "core/save_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "support/game_rig.h"

namespace Tavrix {
namespace {

using engine::log::Level;
using nlohmann::json;

struct StoredCase {
  const char* name;
  const char* container;   // "SaveDatas" or "LocalSaveDatas"
  const char* record;      // the record the case damages
  json stored;             // the record's stored members
  const char* field;       // JSON pointer into the record as saved after start-up
  json expected;           // its value after start-up
  const char* line;        // the error line naming the field
};

std::string Container(const char* record, const json& members) {
  json container;
  container["SaveDatas"][record] = members.dump(2);
  return container.dump(2);
}

// The record as the game writes it back after start-up.
json SavedRecord(test_support::GameRig& rig, const char* container, const char* record) {
  rig.Container().Resolve<SaveManager>().ForceSave();
  const auto text = rig.store.GetString(container);
  if (!text) return json();
  const json parsed = json::parse(*text);
  return json::parse(parsed["SaveDatas"][record].get<std::string>());
}

class StoredRanges : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredRanges, TheLoadedValueIsKeptInRangeWithOneLine) {
  const StoredCase& c = GetParam();
  // A fixed draw for the rivals' strikes while the player was away.
  engine::Random::Seed(7);
  test_support::GameRig rig;
  rig.store.SetString(c.container, Container(c.record, c.stored));
  rig.StartRoot();
  rig.Run(3.0);

  const json saved = SavedRecord(rig, c.container, c.record);
  const json value = saved.value(json::json_pointer(c.field), json());
  if (c.expected.is_array()) {
    // A range [low, high]: the start-up attack may take shields away.
    EXPECT_GE(value, c.expected[0]) << c.name;
    EXPECT_LE(value, c.expected[1]) << c.name;
  } else {
    EXPECT_EQ(value, c.expected) << c.name;
  }
  EXPECT_EQ(rig.log.Count(Level::Error, c.line), 1u) << c.name;
}

const json kBuilt = json::array({1, 1, 0, 0, 0});
const std::string kLongName(5000, 'n');

INSTANTIATE_TEST_SUITE_P(
    Records, StoredRanges,
    testing::Values(
        // Overflowed "shields + 3" in the start-up attack draw, which runs
        // here (no attack yet) and may use shields up.
        StoredCase{"ShieldsAtIntMax", "SaveDatas", "MapSaveData",
                   {{"BuildingsProgress", kBuilt}, {"CountShield", 2147483647}}, "/CountShield", json::array({0, 3}),
                   "the stored CountShield 2147483647 is outside 0 to 3; 3 is used"},
        // An attack an hour ago: no attack now, the capped count stays.
        StoredCase{"ShieldsAboveTheCap", "SaveDatas", "MapSaveData",
                   {{"BuildingsProgress", kBuilt}, {"CountShield", 4}, {"DateTimeLastAttack", "2025-12-31T23:00:00Z"}},
                   "/CountShield", 3, "the stored CountShield 4 is outside 0 to 3; 3 is used"},
        StoredCase{"ShieldsNegative", "SaveDatas", "MapSaveData",
                   {{"BuildingsProgress", kBuilt}, {"CountShield", -4}}, "/CountShield", 0,
                   "the stored CountShield -4 is outside 0 to 3; 0 is used"},
        StoredCase{"LevelNegative", "SaveDatas", "MapSaveData",
                   {{"BuildingsProgress", {-9, 0, 0, 0, 0}}}, "/BuildingsProgress/0", 0,
                   "the stored BuildingsProgress[0] -9 is below 0; 0 is used"},
        // The rivals would stay away until the year 9999.
        StoredCase{"LastAttackFarAhead", "SaveDatas", "MapSaveData",
                   {{"BuildingsProgress", kBuilt}, {"DateTimeLastAttack", "9999-12-31T00:00:00Z"}},
                   "/DateTimeLastAttack", "2026-01-01T00:00:00Z",
                   "the stored DateTimeLastAttack 9999-12-31T00:00:00Z lies ahead of now"},
        StoredCase{"StarsNegative", "SaveDatas", "EconomySaveData", {{"Stars", -2147483647 - 1}}, "/Stars", 0,
                   "the stored Stars -2147483648 is below 0; 0 is used"},
        StoredCase{"MultiAboveThree", "SaveDatas", "EconomySaveData", {{"Multi", 40}}, "/Multi", 3,
                   "the stored Multi 40 is outside 0 to 3; 3 is used"},
        StoredCase{"SpinCountNegative", "SaveDatas", "SlotSaveData", {{"GlobalSpinsCount", -5}},
                   "/GlobalSpinsCount", 0, "the stored GlobalSpinsCount -5 is below 0; 0 is used"},
        StoredCase{"MapSpinCountNegative", "SaveDatas", "SlotSaveData", {{"MapSpinsCount", -1}}, "/MapSpinsCount",
                   0, "the stored MapSpinsCount -1 is below 0; 0 is used"},
        StoredCase{"DropCounterNegative", "SaveDatas", "SlotSaveData", {{"CurNumberDrop", -2147483647 - 1}},
                   "/CurNumberDrop", 0, "the stored CurNumberDrop -2147483648 is below 0; 0 is used"},
        StoredCase{"DropCounterEntryNegative", "SaveDatas", "SlotSaveData",
                   {{"CurNumberDrops", json::array({-3})}}, "/CurNumberDrops/0", 0,
                   "the stored CurNumberDrops[0] -3 is below 0; 0 is used"},
        StoredCase{"RaidRewardAtIntMax", "SaveDatas", "RaidSaveData",
                   {{"CurrentTarget", {{"Name", "Old Juniper"}, {"MaxReward", 2147483647}}}},
                   "/CurrentTarget/MaxReward", 1080000,
                   "the stored CurrentTarget.MaxReward 2147483647 is outside 0 to 1080000"},
        StoredCase{"RaidNameHuge", "SaveDatas", "RaidSaveData",
                   {{"CurrentTarget", {{"Name", kLongName}, {"MaxReward", 1000}}}}, "/CurrentTarget/Name",
                   std::string(64, 'n'), "the stored CurrentTarget.Name has 5000 bytes, more than 64; it is cut"},
        StoredCase{"TutorsMany", "SaveDatas", "TutorSaveData",
                   {{"Tutors", json::array({"FirstTutor", "FirstTutor", kLongName, "A", "B", "C", "D", "E", "F", "G",
                                            "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q"})}},
                   "/Tutors/1", "A", "the stored Tutors has 20 names"}),
    [](const testing::TestParamInfo<StoredCase>& param) { return param.param.name; });

}  // namespace
}  // namespace Tavrix
