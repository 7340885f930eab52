// The map and raid managers in the composition root with the shipped
// settings: the slot engine's map link, its spin counters and the level
// reports through the analytics wrapper, and the state dump.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/analytics_wrapper.h"
#include "analytics/i_analytics_sdk.h"
#include "root/game_root.h"
#include "root/game_settings_installer.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "map/map_manager.h"
#include "raid/raid_manager.h"
#include "slot/slot_manager.h"
#include "slot/slot_map_link.h"
#include "support/game_rig.h"

namespace Tavrix {
namespace {

// Every event as "name key=value ..."; "flush" for a request to send now.
struct RecordingSdk final : Analytics::IAnalyticsSdk {
  void ReportEvent(std::string_view name, const Analytics::AnalyticsParameters& parameters) override {
    std::string line(name);
    for (const auto& [key, value] : parameters) {
      line += " " + key + "=";
      if (const int* number = std::get_if<int>(&value)) line += std::to_string(*number);
    }
    lines.push_back(line);
  }
  void SendEventsBuffer() override { lines.emplace_back("flush"); }
  std::vector<std::string> lines;
};

TEST(MapWiring, TheRootLinksTheMapToTheSlotEngineAndTheAnalytics) {
  test_support::GameRig rig;
  RecordingSdk sdk;
  Analytics::AnalyticsWrapper analytics(sdk);
  rig.services.analytics = &analytics;
  engine::FakeClock& clock = rig.clock;
  Container& c = rig.StartRoot().GetContainer();

  auto& map = c.Resolve<MapManager>();
  EXPECT_EQ(&c.Resolve<Slot::ISlotMapLink>(), static_cast<Slot::ISlotMapLink*>(&map));
  EXPECT_EQ(sdk.lines, (std::vector<std::string>{"level_start level_number=0", "flush"}));

  // A spin counts in the reports of the next purchase.
  auto& slot = c.Resolve<Slot::SlotManager>();
  ASSERT_EQ(slot.TryGenerate().size(), 3u);
  slot.TryGetPrize();
  clock.Advance(42);
  map.UpgradeBuilding(0);
  EXPECT_EQ(sdk.lines.at(2), "level_upgrade level_number=0 progress=0 time=42 global_spins_count=1 map_spins_count=1");

  const auto state = rig.dump.Snapshot();
  EXPECT_EQ(state["MapManager"]["MapName"], "Meadow Vale");
  EXPECT_EQ(state["MapManager"]["Levels"], nlohmann::ordered_json::parse("[1,0,0,0,0]"));
  EXPECT_EQ(state["MapManager"]["NextPrices"].size(), 5u);
  const auto& target = c.Resolve<Raid::RaidManager>().GetCurrentTarget();
  EXPECT_FALSE(target.Name.empty());
  EXPECT_EQ(state["RaidManager"]["Target"]["Name"], target.Name);
  EXPECT_EQ(target.MaxReward, c.Resolve<Raid::RaidManagerSettings>().RewardSoft.at(0));
}

}  // namespace
}  // namespace Tavrix
