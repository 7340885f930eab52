// The game's own composition root with the shipped settings, wired as the
// program wires it: every manager finds every collaborator it needs.

#include <gtest/gtest.h>

#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "economy/economy_manager.h"
#include "events/ad_events.h"
#include "map/building_count_source.h"
#include "map/map_manager.h"
#include "support/game_rig.h"

namespace {

struct OpenCount {
  int opened = 0;
  void OnOpen() { ++opened; }
};

TEST(RealRoot, EveryManagerIsWiredWithoutAMissingCollaborator) {
  test_support::GameRig rig;
  Tavrix::Container& c = rig.StartRoot().GetContainer();
  rig.Frames(10);
  // Nothing fell back to a stand-in or ran without a collaborator.
  EXPECT_EQ(rig.log.CountAny("not bound"), 0u);
  EXPECT_EQ(rig.log.CountAny("is bound"), 0u);
  EXPECT_EQ(rig.log.Count(engine::log::Level::Error), 0u);
  // The rate-us prompt counts the map progression's buildings.
  EXPECT_EQ(&c.Resolve<Tavrix::IBuildingCountSource>(),
            static_cast<Tavrix::IBuildingCountSource*>(&c.Resolve<Tavrix::MapManager>()));
}

TEST(RealRoot, AMissingServiceStopsTheInstallNamingIt) {
  test_support::GameRig rig;
  rig.services.scene = nullptr;
  try {
    rig.InstallRoot();
    FAIL() << "installed without a scene";
  } catch (const Tavrix::ContainerException& e) {
    EXPECT_EQ(std::string(e.what()), "GameServices::scene is not set");
  }
}

TEST(RealRoot, TenBuildingsBoughtOpenTheRateUsPromptOnce) {
  test_support::GameRig rig;
  Tavrix::Container& c = rig.StartRoot().GetContainer();
  OpenCount prompt;
  c.Resolve<Tavrix::EventManager>().Subscribe<Tavrix::Events::RateUsOpenEvent>(&prompt, &OpenCount::OnOpen);
  auto& map = c.Resolve<Tavrix::MapManager>();
  c.Resolve<Tavrix::EconomyManager>().AddSoftMoney(100'000'000);
  for (int bought = 0; bought < 10; ++bought) map.UpgradeBuilding(bought % Tavrix::MapManager::BUILDING_SLOTS);
  rig.Frames(5);
  EXPECT_EQ(map.GetCountBuilding(), 10);
  EXPECT_EQ(prompt.opened, 1);
}

}  // namespace
