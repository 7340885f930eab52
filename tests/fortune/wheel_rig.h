#pragma once
// The wheel of fortune inside a small composition root: the real bus, save
// store (in memory), trusted clock, wallet and wheel, a fake device clock
// and frames of virtual time. Without time services the trusted clock
// starts valid at the device time; with one, it stays frozen until the
// frames poll the network.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/event_manager.h"
#include "root/game_save_records.h"
#include "core/manager_bindings.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/economy_events.h"
#include "events/time_events.h"
#include "fortune/wheel_fortune_config.h"
#include "fortune/wheel_fortune_manager.h"
#include "fortune/wheel_fortune_save_data.h"
#include "time/configs.h"
#include "time/time_manager.h"

namespace Tavrix::WheelFortune::test {

inline engine::DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
  return engine::DateTime::FromCivil(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
}

// What the wheel and the wallet announce, in order.
struct Announcements {
  void OnUpdate() { seen.push_back("update"); }
  void OnTime(const Events::WheelFortuneTimeUpdateEvent& e) {
    times.push_back(e.Time);
    seen.push_back("time");
  }
  void OnSoftMoney() { seen.push_back("coins"); }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& s : seen) n += s == what ? 1 : 0;
    return n;
  }
  void Clear() {
    seen.clear();
    times.clear();
  }
  std::vector<std::string> seen;
  std::vector<float> times;
};

class WheelFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0;

  WheelFixture() {
    Configs::UrlTimeServer = {};
    container.Bind<engine::IKeyValueStore>(store);
    container.Bind<engine::IClock>(clock);
    container.Bind<engine::HttpClient>(http);
    container.Bind<engine::StateDump>(dump);
    container.Bind(config);
    managers.Bind<EventManager>();
    managers.Bind<SaveManager>().SetRecords(Tavrix::GameSaveRecords());
    managers.Bind<TimeUtils::TimeManager>();
    managers.Bind<EconomyManager>();
    managers.Bind<WheelFortuneManager>();
  }
  ~WheelFixture() override { Configs::ResetToDefaults(); }

  // Wires and starts everything, as the app does.
  void Start() {
    managers.InjectAll();
    auto& events = Events();
    events.Subscribe<Events::WheelFortuneUpdateEvent>(&heard, &Announcements::OnUpdate);
    events.Subscribe<Events::WheelFortuneTimeUpdateEvent>(&heard, &Announcements::OnTime);
    events.Subscribe<Events::SoftMoneyUpdateEvent>(&heard, &Announcements::OnSoftMoney);
    managers.InitializeAll();
  }

  // Frames until the trusted clock reads `at` (which must lie ahead on the
  // frame grid).
  void RunUntilTrusted(engine::DateTime at) {
    ASSERT_TRUE(driver.RunUntil([&] { return Clock().GetDateTime() >= at; }, 1'000'000));
    ASSERT_EQ(Clock().GetDateTime(), at);
  }
  // Frames, polling the network, until the trusted clock is valid.
  bool RunUntilValid() {
    network = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!Clock().IsTimeValidate()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (http.ActiveCount() > 0) http.WaitForActivity(std::chrono::milliseconds(10));
      driver.RunFrames(1);
    }
    return true;
  }

  EventManager& Events() { return container.Resolve<EventManager>(); }
  WheelFortuneManager& Wheel() { return container.Resolve<WheelFortuneManager>(); }
  EconomyManager& Wallet() { return container.Resolve<EconomyManager>(); }
  TimeUtils::TimeManager& Clock() { return container.Resolve<TimeUtils::TimeManager>(); }
  WheelFortuneSaveData& Record() { return *container.Resolve<SaveManager>().GetSaveData<WheelFortuneSaveData>(); }

  // The last spin as a fresh start over the same store would read it.
  engine::DateTime StoredDayLastSpin() {
    SaveManager reload{Tavrix::GameSaveRecords()};
    reload.Inject(store);
    reload.Initialize();
    return reload.GetSaveData<WheelFortuneSaveData>()->DayLastSpin;
  }

  engine::log::Capture log;
  WheelFortuneConfig config;
  engine::FakeClock clock{Utc(2026, 3, 10, 10, 0, 0), 0, 5000.0};
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::HttpClient http;
  engine::MemoryKeyValueStore store;
  engine::StateDump dump;
  Announcements heard;
  Container container{time, scheduler};
  ManagerBindings managers{container};
  bool network = false;
  engine::FixedStepDriver driver{time, kDt, [this] {
                                   if (network) http.Poll();
                                   managers.TickAll();
                                   scheduler.Update();
                                 }};
};

}  // namespace Tavrix::WheelFortune::test
