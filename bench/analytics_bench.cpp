// Cost of one analytics event on the desktop SDK: formatting the line and,
// every 32 events, appending the buffer to the file; and an urgent event,
// which writes at once.

#include "analytics/analytics_wrapper.h"
#include "analytics/desktop_analytics_sdk.h"
#include "engine/time/clock.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using Tavrix::Analytics::AnalyticsWrapper;
using Tavrix::Analytics::DesktopAnalyticsSdk;

std::filesystem::path BenchFile() { return std::filesystem::temp_directory_path() / "reelhaven_analytics_bench.jsonl"; }

void BM_AdEventBuffered(benchmark::State& state) {
  engine::FakeClock clock;
  std::filesystem::remove(BenchFile());
  {
    DesktopAnalyticsSdk sdk(BenchFile(), clock);
    AnalyticsWrapper analytics(sdk);
    const std::string type = "Rewarded", placement = "SpinReward", result = "success";
    for (auto _ : state) analytics.VideoAdsAvailable(type, placement, result, true);
  }
  std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_AdEventBuffered);

void BM_LevelEventUrgent(benchmark::State& state) {
  engine::FakeClock clock;
  std::filesystem::remove(BenchFile());
  {
    DesktopAnalyticsSdk sdk(BenchFile(), clock);
    AnalyticsWrapper analytics(sdk);
    int level = 0;
    for (auto _ : state) analytics.LevelUpgrade(++level % 10, 40, 125, 300, 12);
  }
  std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_LevelEventUrgent);

}  // namespace

BENCHMARK_MAIN();
