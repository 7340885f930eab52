// The rate-us prompt inside the game's own composition root, wired with what
// the app binds: the configured store page, the URL opener and analytics.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/analytics_wrapper.h"
#include "root/game_root.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "rate_us_rig.h"
#include "rating/rate_us_manager.h"
#include "rating/store_page_config.h"
#include "support/game_rig.h"
#include "time/configs.h"

namespace Tavrix::RateUs::test {
namespace {

TEST(RateUsWiring, GameRootGivesThePromptTheAppsStorePageOpenerAndAnalytics) {
  test_support::GameRig rig;
  Trail trail;
  FakeOpener opener{trail};
  FakeAnalyticsSdk sdk{trail};
  Analytics::AnalyticsWrapper analytics{sdk};
  StorePageConfig storePage = StorePageConfig::FromAppConfig(
      nlohmann::ordered_json{{"StoreUrlPrefix", "https://play.google.com/store/apps/details?id="}});

  rig.services.urlOpener = &opener;
  rig.services.storePage = &storePage;
  rig.services.analytics = &analytics;
  {
    Container& c = rig.StartRoot().GetContainer();

    auto& prompt = c.Resolve<RateUsManager>();
    EXPECT_EQ(&prompt, &c.Resolve<RateUsManager>());
    EXPECT_EQ(c.Resolve<RateUsConfig>().CountBuilding, 10);
    // A first start has already reported the first map's start.
    trail.seen.clear();
    EXPECT_TRUE(prompt.OpenPage());
    EXPECT_EQ(opener.urls,
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tavrix.reelhaven"}));
    // The page opens first; the decision is reported once the device took it.
    ASSERT_GE(trail.seen.size(), 2u);
    EXPECT_EQ(trail.seen[0], "page");
    EXPECT_EQ(trail.seen[1], "report rate_us show_reason='new_player' rate_result=5");
    EXPECT_TRUE(rig.dump.Snapshot().at("RateUsManager").at("IsRateUsAccept").get<bool>());
  }
}

}  // namespace
}  // namespace Tavrix::RateUs::test
