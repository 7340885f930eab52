#pragma once
// The rate-us rules inside a small composition root: the real bus, save
// store (in memory), trusted clock (valid at the fake device time) and
// RateUsManager, with a settable building count, a recording URL opener and
// recording analytics. Frames of one virtual minute move the clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analytics/analytics_wrapper.h"
#include "analytics/i_analytics_sdk.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "root/game_save_records.h"
#include "core/manager_bindings.h"
#include "core/save_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/platform/url_opener.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/ad_events.h"
#include "events/map_events.h"
#include "map/building_count_source.h"
#include "rating/rate_us_config.h"
#include "rating/rate_us_manager.h"
#include "rating/rate_us_save_data.h"
#include "time/configs.h"
#include "time/time_manager.h"

namespace Tavrix::RateUs::test {

inline engine::DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
  return engine::DateTime::FromCivil(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
}

// Everything the prompt's rules do that is seen from outside, in order.
struct Trail {
  std::vector<std::string> seen;
  void OnOpen() { seen.push_back("open"); }
  void OnDecision() { seen.push_back("decision"); }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& s : seen) n += s == what ? 1 : 0;
    return n;
  }
};

class FakeBuildings final : public IBuildingCountSource {
 public:
  int32_t GetCountBuilding(int32_t playerId) const override {
    asked.push_back(playerId);
    return count;
  }
  bool IsCompletionPending(int32_t) const override { return completing; }
  int32_t count = 0;
  bool completing = false;
  mutable std::vector<int32_t> asked;
};

class FakeOpener final : public engine::IUrlOpener {
 public:
  explicit FakeOpener(Trail& trail) : _trail(trail) {}
  std::string Open(const std::string& url) override {
    urls.push_back(url);
    _trail.seen.push_back("page");
    return error;
  }
  std::vector<std::string> urls;
  std::string error;  // what the next Open reports

 private:
  Trail& _trail;
};

// The analytics SDK under the real wrapper: each event as
// "report <name> <key>=<value> ...", and each flush.
class FakeAnalyticsSdk final : public Analytics::IAnalyticsSdk {
 public:
  explicit FakeAnalyticsSdk(Trail& trail) : _trail(trail) {}
  void ReportEvent(std::string_view name, const Analytics::AnalyticsParameters& parameters) override {
    std::string text = "report " + std::string(name);
    for (const auto& [key, value] : parameters) {
      text += " " + key + "=";
      if (const int* number = std::get_if<int>(&value)) text += std::to_string(*number);
      if (const bool* flag = std::get_if<bool>(&value)) text += *flag ? "true" : "false";
      if (const std::string* word = std::get_if<std::string>(&value)) text += "'" + *word + "'";
    }
    _trail.seen.push_back(text);
  }
  void SendEventsBuffer() override { _trail.seen.push_back("flush"); }

 private:
  Trail& _trail;
};

class RateUsFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 60.0;
  static constexpr double kDay = 86'400.0;

  RateUsFixture() { Configs::UrlTimeServer = {}; }
  ~RateUsFixture() override { Configs::ResetToDefaults(); }

  // One run of the game over `store`: wires and starts the managers.
  void Start(bool bindOpener = true, bool bindBuildings = true) {
    _run = std::make_unique<Run>(*this, bindOpener, bindBuildings);
  }
  // The game stops; the next Start is a new run over the same store.
  void Stop() { _run.reset(); }

  void Upgrade() { Events().Send(Events::BuildingUpgrade{}); }
  // Frames until the trusted clock has moved `seconds` on from now.
  void Wait(double seconds) {
    const engine::DateTime at = Clock().GetDateTime().AddSeconds(seconds);
    ASSERT_TRUE(_run->driver.RunUntil([&] { return Clock().GetDateTime() >= at; }, 1'000'000));
    ASSERT_EQ(Clock().GetDateTime(), at);
  }

  EventManager& Events() { return _run->container.Resolve<EventManager>(); }
  RateUsManager& Prompt() { return _run->container.Resolve<RateUsManager>(); }
  TimeUtils::TimeManager& Clock() { return _run->container.Resolve<TimeUtils::TimeManager>(); }
  RateUsSaveData& Record() { return *_run->container.Resolve<SaveManager>().GetSaveData<RateUsSaveData>(); }

  // The record as a fresh start over the same store would read it.
  RateUsSaveData Stored() {
    SaveManager reload{Tavrix::GameSaveRecords()};
    reload.Inject(store);
    reload.Initialize();
    return *reload.GetSaveData<RateUsSaveData>();
  }

  engine::log::Capture log;
  engine::FakeClock clock{Utc(2026, 3, 10, 10, 0, 0), 0, 5000.0};
  engine::MemoryKeyValueStore store;
  engine::StateDump dump;
  RateUsConfig config;
  // Bound only when set (the app binds the configured one).
  std::unique_ptr<StorePageConfig> storePage;
  StorePageConfig defaultStorePage;
  Trail trail;
  FakeBuildings buildings;
  FakeOpener opener{trail};
  FakeAnalyticsSdk analyticsSdk{trail};
  Analytics::AnalyticsWrapper analytics{analyticsSdk};

 private:
  struct Run {
    Run(RateUsFixture& f, bool bindOpener, bool bindBuildings) {
      container.Bind<engine::IKeyValueStore>(f.store);
      container.Bind<engine::IClock>(f.clock);
      container.Bind<engine::HttpClient>(http);
      container.Bind<engine::StateDump>(f.dump);
      container.Bind(f.config);
      if (bindBuildings) container.Bind<IBuildingCountSource>(f.buildings);
      if (bindOpener) container.Bind<engine::IUrlOpener>(f.opener);
      container.Bind(f.analytics);
      container.Bind(f.storePage ? *f.storePage : f.defaultStorePage);
      managers.Bind<EventManager>();
      managers.Bind<SaveManager>().SetRecords(Tavrix::GameSaveRecords());
      managers.Bind<TimeUtils::TimeManager>();
      managers.Bind<RateUsManager>();
      managers.InjectAll();
      auto& events = container.Resolve<EventManager>();
      events.Subscribe<Events::RateUsOpenEvent>(&f.trail, &Trail::OnOpen);
      events.Subscribe<Events::RateUsDecisionEvent>(&f.trail, &Trail::OnDecision);
      managers.InitializeAll();
    }
    engine::FrameTime time;
    engine::Scheduler scheduler{time};
    engine::HttpClient http;
    Container container{time, scheduler};
    ManagerBindings managers{container};
    engine::FixedStepDriver driver{time, kDt, [this] {
                                     managers.TickAll();
                                     scheduler.Update();
                                   }};
  };
  std::unique_ptr<Run> _run;
};

}  // namespace Tavrix::RateUs::test
