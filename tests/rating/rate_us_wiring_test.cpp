// The rate-us prompt inside the game's own composition root, wired with what
// the app binds: the configured store page, the URL opener and analytics.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/analytics_wrapper.h"
#include "core/root/game_root.h"
#include "engine/time/clock.h"
#include "engine/time/frame_time.h"
#include "engine/net/http_client.h"
#include "engine/base/log.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/routine.h"
#include "engine/data/state_dump.h"
#include "rate_us_fixture.h"
#include "rating/rate_us_manager.h"
#include "rating/store_page_config.h"
#include "time/configs.h"

namespace Tavrix::RateUs::test {
namespace {

TEST(RateUsWiring, GameRootGivesThePromptTheAppsStorePageOpenerAndAnalytics) {
  engine::log::Capture log;
  Configs::UrlTimeServer = {};
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::MemoryKeyValueStore store;
  engine::HttpClient http;
  engine::FakeClock clock;
  engine::StateDump dump;
  Trail trail;
  FakeOpener opener{trail};
  FakeAnalyticsSdk sdk{trail};
  Analytics::AnalyticsWrapper analytics{sdk};
  StorePageConfig storePage = StorePageConfig::FromAppConfig(
      nlohmann::ordered_json{{"StoreUrlPrefix", "https://play.google.com/store/apps/details?id="}});

  {
    GameRoot root(time, scheduler,
                  GameSettingsInstaller::LoadFile(std::string(REELHAVEN_SOURCE_DIR) + "/assets/settings.json"));
    Container& c = root.GetContainer();
    c.Bind<engine::IKeyValueStore>(store);
    c.Bind<engine::HttpClient>(http);
    c.Bind<engine::IClock>(clock);
    c.Bind<engine::StateDump>(dump);
    c.Bind<engine::IUrlOpener>(opener);
    c.Bind(storePage);
    c.Bind(analytics);
    root.Initialize();

    auto& prompt = c.Resolve<RateUsManager>();
    EXPECT_EQ(&prompt, &c.Resolve<RateUsManager>());
    EXPECT_EQ(c.Resolve<RateUsConfig>().CountBuilding, 10);
    // A first start has already reported the first map's start.
    trail.seen.clear();
    prompt.OpenPage();
    EXPECT_EQ(opener.urls,
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tavrix.reelhaven"}));
    EXPECT_EQ(trail.seen.front(), "report rate_us show_reason='new_player' rate_result=5");
    EXPECT_TRUE(dump.Snapshot().at("RateUsManager").at("IsRateUsAccept").get<bool>());
  }
  Configs::ResetToDefaults();
}

}  // namespace
}  // namespace Tavrix::RateUs::test
