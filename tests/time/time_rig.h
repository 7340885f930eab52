#pragma once
// A trusted clock with real collaborators: the event bus, the engine's HTTP
// client talking to loopback servers, a save store, a fake device clock and
// frames of virtual time from a fixed-step driver. Network answers are
// awaited with a wall-clock bound; game time only moves by driven frames.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_manager.h"
#include "root/game_save_records.h"
#include "core/save_manager.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/time_events.h"
#include "support/counting_store.h"
#include "support/loopback_http_server.h"
#include "time/configs.h"
#include "time/time_manager.h"

namespace time_test {

using engine::DateTime;
using engine::DateTimeKind;
using Tavrix::TimeUtils::DateTimeSaveData;
using Tavrix::TimeUtils::DateTimeUnasleepData;
using Tavrix::TimeUtils::TimeManager;

inline DateTime Utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return DateTime::FromCivil(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// The player's key-value store in memory, counting the writes of the main
using test_support::CountingStore;

struct EventCounter {
  int count = 0;
  void OnDateTimeSetting() { ++count; }
};

// One loopback time service: answers every GET of "/time" with `status` and
// `body`, and counts the requests.
class TimeService {
 public:
  TimeService() {
    _server.Server().Get("/time", [this](const httplib::Request&, httplib::Response& res) {
      ++_hits;
      if (_hold) _server.WaitUntilReleased();
      std::lock_guard lock(_mutex);
      res.status = _status;
      res.set_content(_body, "application/json");
    });
    _server.Start();
  }
  void Answer(int status, std::string body) {
    std::lock_guard lock(_mutex);
    _status = status;
    _body = std::move(body);
  }
  // Handlers wait for Release() before answering.
  void Hold() { _hold = true; }
  void Release() { _server.Release(); }
  int HeldCount() const { return _server.HeldCount(); }
  int Hits() const { return _hits.load(); }
  std::string Url() const { return _server.Url("/time"); }

 private:
  test_support::LoopbackHttpServer _server;
  std::mutex _mutex;
  int _status = 200;
  std::string _body = "{}";
  std::atomic<int> _hits{0};
  std::atomic<bool> _hold{false};
};

class TimeManagerFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;
  static constexpr double kMaxWallSeconds = 15.0;

  TimeManagerFixture() {
    _events.Subscribe<Tavrix::Events::DateTimeSettingEvent>(&_counter, &EventCounter::OnDateTimeSetting);
    saveManager.Inject(kv, &clock);
    saveManager.Initialize();
  }
  ~TimeManagerFixture() override { Tavrix::Configs::ResetToDefaults(); }

  // The services' answers are dates of 2026: a build of 1 January 2026 takes them.
  void UseServices(const std::vector<std::string>& urls) {
    Tavrix::Configs::UrlTimeServer = urls;
    Tavrix::Configs::BuildDate = Utc(2026, 1, 1, 0, 0, 0);
  }

  // The clock's live save record.
  DateTimeSaveData& Record() { return *saveManager.GetSaveData<DateTimeSaveData>(); }
  // Writes of the main save container so far.
  int Saves() const { return kv.saves; }

  // An anchor as a previous run left it.
  void SaveAnchor(DateTime at, double unasleep) {
    Record().GetDateTimeDatas.emplace();
    (*Record().GetDateTimeDatas)["TimeSystemUnasleep"] = DateTimeUnasleepData{at, unasleep};
  }

  TimeManager& Start() {
    manager = std::make_unique<TimeManager>();
    manager->Inject(TimeManager::Services{_events, saveManager, clock, http, scheduler});
    manager->Initialize();
    return *manager;
  }

  // Runs frames until `done` holds, waiting on the client's sockets between
  // frames; false when the wall-clock bound ran out first.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kMaxWallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (http.ActiveCount() > 0) http.WaitForActivity(std::chrono::milliseconds(10));
      driver.RunFrames(1);
    }
    return true;
  }
  bool RunUntilValid() {
    return RunUntil([this] { return manager->IsTimeValidate(); });
  }

  int Events() const { return _counter.count; }
  Tavrix::EventManager& Bus() { return _events; }

  engine::log::Capture log;
  engine::FakeClock clock{Utc(2026, 3, 10, 12, 0, 0), 0, 5000.0};
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::HttpClient http;
  CountingStore kv;
  Tavrix::SaveManager saveManager{Tavrix::GameSaveRecords()};
  engine::FixedStepDriver driver{time, kDt, [this] {
                                   http.Poll();
                                   scheduler.Update();
                                 }};

 private:
  Tavrix::EventManager _events;
  EventCounter _counter;

 protected:
  std::unique_ptr<TimeManager> manager;
};

}  // namespace time_test
