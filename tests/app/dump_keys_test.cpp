// The state dump's keys are spelt one way, PascalCase, in every entry and in
// the scene's nodes, so scripts and tests never guess a spelling. Only the
// objects whose keys are data (held lock keys, queue keys) are exempt.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <set>
#include <string>

#include "support/scripted_rig.h"

namespace {

using nlohmann::json;

// Objects whose member names are data, not keys of the dump.
const std::set<std::string> DATA_KEYED{"/LockManager/Held", "/QueueManager/Queues"};

// Every key under `value` that is not PascalCase, as its path ("/MapManager/mapName").
void CollectMisspelt(const json& value, const std::string& path, std::set<std::string>& misspelt) {
  static const std::regex PASCAL("[A-Z][A-Za-z0-9]*");
  if (value.is_object()) {
    const bool data = DATA_KEYED.count(path) > 0;
    for (const auto& [key, member] : value.items()) {
      if (!data && !std::regex_match(key, PASCAL)) misspelt.insert(path + "/" + key);
      CollectMisspelt(member, path + "/" + (data ? "*" : key), misspelt);
    }
  } else if (value.is_array()) {
    for (const json& item : value) CollectMisspelt(item, path + "[]", misspelt);
  }
}

TEST(DumpKeys, EveryKeyIsPascalCase) {
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  // The upgrade popup open on the village (its rows, the village's
  // buildings), then a spin on the slot screen (sounds playing, reels).
  const auto run = game.Run("wait 1\ndrag 540 1300 540 600 0.3\nwait 1.5\ntap-node build_button\nwait 1\ndump " +
                            game.At("popup.json") + "\nkey escape\nwait 0.5\ntap-node game/to_slot\nwait 1.2\n" +
                            "tap-node spin_button\nwait 0.3\ndump " + game.At("spin.json") + "\nquit\n");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  for (const char* name : {"popup", "spin"}) {
    const json dump = game.Dump(name);
    ASSERT_TRUE(dump.is_object()) << name;
    std::set<std::string> misspelt;
    CollectMisspelt(dump, "", misspelt);
    EXPECT_EQ(misspelt, std::set<std::string>{}) << "in the dump " << name;
  }
  // The nested keys were there to be checked.
  EXPECT_FALSE(game.Dump("popup").value(json::json_pointer("/BuildingUpgradePopup/Rows"), json()).empty());
  EXPECT_FALSE(game.Dump("spin").value(json::json_pointer("/SoundsManager/Playing"), json()).empty());
  EXPECT_FALSE(game.Dump("spin").value(json::json_pointer("/Scene"), json()).empty());
}

}  // namespace
