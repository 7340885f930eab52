// Feeds arbitrary bytes as the body of a time service's answer. Checks what
// the answer handler promises: exactly one of the two callbacks fires, and a
// time it accepts lies inside the window online answers get.

#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/time/clock.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "fuzz_targets.h"
#include "time/configs.h"
#include "time/time_online.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

int fuzz::TimeAnswer(const uint8_t* data, size_t size) {
  using Tavrix::TimeUtils::TimeOnline;
  engine::log::Capture quiet;
  static engine::FakeClock clock;
  static engine::FrameTime time;
  static engine::Scheduler scheduler{time};
  static engine::HttpClient http;
  TimeOnline source("http://127.0.0.1:9/api/json/utc/now", http, scheduler, clock);
  int successes = 0;
  int failures = 0;
  source.OnSuccessTimeUpdate.Add([&] { ++successes; });
  source.OnFailTimeUpdate.Add([&] { ++failures; });

  source.HandleAnswer(std::string(reinterpret_cast<const char*>(data), size));
  Check(successes + failures == 1);
  if (successes == 1) {
    Check(source.IsUpdateTime());
    Check(source.DateTime() >= Tavrix::Configs::BuildDate && source.DateTime() <= Tavrix::Configs::LatestTrustedTime());
  }
  return 0;
}
