#pragma once
// A ConfigLoader on a real event bus, HTTP client and scheduler, driven by a
// fixed-step frame loop (poll HTTP, then resume routines), and a loopback
// spreadsheet service whose sheets answer from a script.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/config_loader.h"
#include "config/sheets_config.h"
#include "core/event_manager.h"
#include "engine/base/background_task.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/config_events.h"
#include "map/map_manager_settings.h"
#include "support/compressed.h"
#include "support/loopback_http_server.h"

namespace Tavrix::Config::loader_test {

constexpr std::string_view CSV = "text/csv";

// One answer of a scripted sheet.
struct Answer {
  int Status = 200;
  std::string Body;
  std::string Type{CSV};
  bool Held = false;  // answered only once the test releases the service
  // Answered only once this many requests are held, so that answers of
  // parallel requests cannot overtake each other.
  int AfterHeld = 0;
  std::string Encoding{};  // the Content-Encoding header, when the body is compressed
};

inline Answer Csv(std::string body) { return Answer{200, std::move(body)}; }
inline Answer Status(int status) { return Answer{status, "error", "text/plain"}; }
inline Answer Html() {
  return Answer{200,
                "<!DOCTYPE html>\n<html><head><title>Sign in</title></head>\n<body>Sign in, please</body></html>\n",
                "text/html"};
}
// `body` sent as a spreadsheet service sends a sheet, gzipped (in a type
// the loopback server does not compress again).
inline Answer GzippedCsv(const std::string& body) {
  Answer answer{200, test_support::Compressed(body), "application/octet-stream"};
  answer.Encoding = "gzip";
  return answer;
}
inline Answer HeldCsv(std::string body) { return Answer{200, std::move(body), std::string(CSV), true}; }
inline Answer AfterHeld(int held, Answer answer) {
  answer.AfterHeld = held;
  return answer;
}

// Answers /spreadsheets/d/{id}/gviz/tq?...&sheet=NAME: each sheet gives its
// scripted answers in order, the last one again for every later request; a
// sheet without a script is 404.
class SheetService {
 public:
  SheetService() {
    _server.Server().Get(
        R"(/spreadsheets/d/([^/]+)/gviz/tq)", [this](const httplib::Request& request, httplib::Response& response) {
          const Answer answer = Next(request.get_param_value("sheet"));
          const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
          while (_server.HeldCount() < answer.AfterHeld && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
          }
          if (answer.Held) _server.WaitUntilReleased();
          response.status = answer.Status;
          if (!answer.Encoding.empty()) response.set_header("Content-Encoding", answer.Encoding);
          response.set_content(answer.Body, answer.Type);
        });
    _server.Start();
  }

  void Script(const std::string& sheet, std::vector<Answer> answers) {
    std::lock_guard lock(_mutex);
    _scripts[sheet] = std::move(answers);
  }
  int Requests(const std::string& sheet) const {
    std::lock_guard lock(_mutex);
    const auto found = _requests.find(sheet);
    return found == _requests.end() ? 0 : found->second;
  }
  int Held() const { return _server.HeldCount(); }
  void Release() { _server.Release(); }
  std::string Base() const { return _server.Url(""); }

 private:
  Answer Next(const std::string& sheet) {
    std::lock_guard lock(_mutex);
    const int index = _requests[sheet]++;
    const auto found = _scripts.find(sheet);
    if (found == _scripts.end() || found->second.empty()) return Answer{404, "no such sheet", "text/plain"};
    const auto& answers = found->second;
    return answers[std::min(static_cast<size_t>(index), answers.size() - 1)];
  }

  mutable std::mutex _mutex;
  std::map<std::string, std::vector<Answer>> _scripts;
  std::map<std::string, int> _requests;
  test_support::LoopbackHttpServer _server;  // last, so its threads stop first
};

// Every config event the loader sends, in order.
struct EventLog {
  std::vector<Events::ConfigsLoadedEvent> Maps;
  std::vector<Events::WheelFortuneConfigsLoadedEvent> Wheel;
  std::vector<Events::SlotConfigsLoadedEvent> Slot;
  std::vector<Events::RateUsConfigsLoadedEvent> RateUs;
  std::vector<Events::AdConfigsLoadedEvent> Ad;

  void OnMaps(const Events::ConfigsLoadedEvent& e) { Maps.push_back(e); }
  void OnWheel(const Events::WheelFortuneConfigsLoadedEvent& e) { Wheel.push_back(e); }
  void OnSlot(const Events::SlotConfigsLoadedEvent& e) { Slot.push_back(e); }
  void OnRateUs(const Events::RateUsConfigsLoadedEvent& e) { RateUs.push_back(e); }
  void OnAd(const Events::AdConfigsLoadedEvent& e) { Ad.push_back(e); }

  void SubscribeTo(EventManager& events) {
    events.Subscribe<Events::ConfigsLoadedEvent>(this, &EventLog::OnMaps);
    events.Subscribe<Events::WheelFortuneConfigsLoadedEvent>(this, &EventLog::OnWheel);
    events.Subscribe<Events::SlotConfigsLoadedEvent>(this, &EventLog::OnSlot);
    events.Subscribe<Events::RateUsConfigsLoadedEvent>(this, &EventLog::OnRateUs);
    events.Subscribe<Events::AdConfigsLoadedEvent>(this, &EventLog::OnAd);
  }

  template <typename Event>
  static int Count(const std::vector<Event>& sent, bool success) {
    int n = 0;
    for (const Event& e : sent) n += e.Success == success ? 1 : 0;
    return n;
  }
};

struct LoaderRig {
  static constexpr int MAX_FRAMES = 3000;

  engine::log::Capture capture;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::HttpClient http;
  EventManager events;
  MapManagerSettings mapSettings;
  EventLog sent;
  ConfigLoader loader;
  // A frame as the app runs it: network first, then the routines. Waiting
  // on the client's sockets and on sheets being read off the frame thread
  // (never longer than 5 ms each) keeps the loop from spinning meanwhile.
  engine::FixedStepDriver driver{time, 1.0 / 60.0, [this] {
                                   http.WaitForActivity(std::chrono::milliseconds(5));
                                   engine::WaitForBackgroundWork(std::chrono::milliseconds(5));
                                   http.Poll();
                                   scheduler.Update();
                                 }};

  LoaderRig(std::string serviceBase, int mapCount) {
    mapSettings.Maps.resize(static_cast<size_t>(mapCount));
    SheetsConfig sheets;
    sheets.ServiceBase = std::move(serviceBase);
    sheets.DocumentId = "test-doc";
    loader.Inject(events, mapSettings, scheduler, &http, sheets);
    sent.SubscribeTo(events);
  }

  bool RunUntil(const std::function<bool()>& done) { return driver.RunUntil(done, MAX_FRAMES); }
  // More frames once the expected outcome is there, to show nothing follows.
  void Settle() {
    RunUntil([this] { return http.ActiveCount() == 0; });
    driver.RunFrames(30);
  }

  size_t Errors(std::string_view needle) const { return capture.Count(engine::log::Level::Error, needle); }
  // The "error request" lines about `url`.
  size_t RequestErrors(const std::string& url) const { return Errors("error request [" + url + ", "); }
};

}  // namespace Tavrix::Config::loader_test
