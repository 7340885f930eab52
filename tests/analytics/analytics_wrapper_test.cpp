// The game's analytics events as the desktop SDK writes them: names, keys,
// order and urgency, one JSON line each, buffering and failures to write.

#include "analytics/analytics_wrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analytics/desktop_analytics_sdk.h"
#include "engine/base/log.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "support/temp_dir.h"

namespace analytics_test {
namespace {

using engine::log::Level;
using Tavrix::Analytics::AnalyticsWrapper;
using Tavrix::Analytics::DesktopAnalyticsSdk;
using Lines = std::vector<std::string>;

// A file that does not exist reads as no lines: the stream fails to open and the first getline
// ends the loop. The newline is stripped, so the size of the result is the number of events
// written.
Lines ReadLines(const std::filesystem::path& file) {
  Lines lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Members are destroyed in reverse order, so the wrapper goes before the SDK it was given, and the
// SDK goes while its clock and the temporary directory still exist. The SDK writes its remaining
// events as it ends, so moving it above them would break that last write.
class AnalyticsFileTest : public ::testing::Test {
 protected:
  AnalyticsFileTest()
      : clock(engine::DateTime::FromCivil(2026, 1, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc), 60, 1000),
        file(dir / "analytics.jsonl") {}

  // The SDK and wrapper are made per test, so that a test can end them.
  void Open(size_t bufferLimit = DesktopAnalyticsSdk::DEFAULT_BUFFER_LIMIT) {
    // The path is taken from the member at this moment. A test that wants another path has to
    // change file before it calls Open.
    sdk = std::make_unique<DesktopAnalyticsSdk>(file, clock, bufferLimit);
    analytics = std::make_unique<AnalyticsWrapper>(*sdk);
  }

  engine::log::Capture capture;
  // Must stay declared before file, whose initialiser builds its path from this directory.
  test_support::TempDir dir;
  engine::FakeClock clock;
  std::filesystem::path file;
  std::unique_ptr<DesktopAnalyticsSdk> sdk;
  std::unique_ptr<AnalyticsWrapper> analytics;
};

TEST_F(AnalyticsFileTest, EveryEventIsOneLineWithItsTimeNameAndParametersInOrder) {
  Open();
  analytics->VideoAdsAvailable("Rewarded", "SpinReward", "success", true);
  // The SDK reads the clock when an event is made, not when it is written: the two buffered events
  // keep 09:00:00 and 09:00:01.5. After the next 1.5 s the level start gets 09:00:03, written
  // without a fraction.
  clock.Advance(1.5);
  analytics->VideoAdsStarted("Rewarded", "SpinReward", "start", true);
  // Ordinary events wait in the buffer.
  EXPECT_FALSE(std::filesystem::exists(file));
  clock.Advance(1.5);
  analytics->LevelStart(0);
  // An urgent event writes everything so far.
  EXPECT_EQ(ReadLines(file).size(), 3u);
  clock.Advance(1);
  analytics->VideoAdsWatch("Interstitial", "OpenBuildings", "clicked", false);
  analytics->RateUs(5);
  // The watched ad and the rating are both waiting, so the file still holds the three lines from
  // the level start.
  EXPECT_EQ(ReadLines(file).size(), 3u);
  analytics->LevelUpgrade(2, 40, 125, 300, 12);
  analytics->LevelFinish(2, 900, 310, 22);
  analytics->Tutorial("1_openBuildWindow");
  analytics->RateUs(0);
  // Three lines were there; the ad, the first rating, the upgrade, the finish and the tutorial
  // step make eight. The second rating is the ninth event and stays buffered, because nothing
  // urgent follows it.
  EXPECT_EQ(ReadLines(file).size(), 8u);
  // The rest goes out when the SDK goes, at exit.
  analytics.reset();
  // The wrapper was made on this SDK, so it is reset first. Ending the SDK writes the ninth line.
  sdk.reset();

  // Whole lines are compared as text, so a changed key order, a quoted number or a quoted boolean
  // fails here even though the JSON would mean the same.
  EXPECT_EQ(
      ReadLines(file),
      (Lines{
          R"({"time":"2026-01-01T09:00:00Z","name":"video_ads_available","parameters":{"ad_type":"Rewarded","placement":"SpinReward","result":"success","connection":true}})",
          R"({"time":"2026-01-01T09:00:01.5Z","name":"video_ads_started","parameters":{"ad_type":"Rewarded","placement":"SpinReward","result":"start","connection":true}})",
          R"({"time":"2026-01-01T09:00:03Z","name":"level_start","parameters":{"level_number":0}})",
          R"({"time":"2026-01-01T09:00:04Z","name":"video_ads_watch","parameters":{"ad_type":"Interstitial","placement":"OpenBuildings","result":"clicked","connection":false}})",
          R"({"time":"2026-01-01T09:00:04Z","name":"rate_us","parameters":{"show_reason":"new_player","rate_result":5}})",
          R"({"time":"2026-01-01T09:00:04Z","name":"level_upgrade","parameters":{"level_number":2,"progress":40,"time":125,"global_spins_count":300,"map_spins_count":12}})",
          R"({"time":"2026-01-01T09:00:04Z","name":"level_finish","parameters":{"level_number":2,"time":900,"global_spins_count":310,"map_spins_count":22}})",
          R"({"time":"2026-01-01T09:00:04Z","name":"tutorial","parameters":{"step_name":"1_openBuildWindow"}})",
          R"({"time":"2026-01-01T09:00:04Z","name":"rate_us","parameters":{"show_reason":"new_player","rate_result":0}})",
      }));
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(AnalyticsFileTest, AFullBufferIsWrittenAndLaterRunsAppend) {
  // A line left by an earlier run. The temporary stream closes at the end of the statement, so the
  // line is on disk before the SDK starts, and its newline keeps the next event from joining it.
  std::ofstream(file) << R"({"time":"2025-12-31T23:59:59Z","name":"tutorial","parameters":{"step_name":"0_start"}})"
                      << '\n';
  // With a limit of 3, two ratings wait and the file keeps its 1 line. The third fills the buffer,
  // all three are written, 1 + 3 = 4, and the buffer is empty again without an urgent event.
  Open(3);
  analytics->RateUs(1);
  analytics->RateUs(1);
  EXPECT_EQ(ReadLines(file).size(), 1u);
  analytics->RateUs(1);
  EXPECT_EQ(ReadLines(file).size(), 4u);
  EXPECT_EQ(sdk->Buffered(), 0u);
  // The old line is still first and unchanged, so the SDK appends and does not start the file
  // anew.
  EXPECT_EQ(ReadLines(file).front(),
            R"({"time":"2025-12-31T23:59:59Z","name":"tutorial","parameters":{"step_name":"0_start"}})");
}

TEST_F(AnalyticsFileTest, TextsThatAreNotUtf8AreWrittenReplacedInsteadOfLost) {
  Open();
  // The byte 0xFF cannot occur in UTF-8. It comes out as U+FFFD, the bytes EF BF BD, while the
  // text on both sides of it stays. Those bytes stand outside the raw literals below because a raw
  // literal would keep the backslashes.
  analytics->Tutorial(
      std::string("3_\xff"
                  "step"));
  EXPECT_EQ(ReadLines(file), (Lines{R"({"time":"2026-01-01T09:00:00Z","name":"tutorial","parameters":{"step_name":"3_)"
                                    "\xEF\xBF\xBD"
                                    R"(step"}})"}));
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenIsLoggedOnceAndTheGameGoesOn) {
  // The parent directory is not created, so opening the file fails on each attempt.
  file = dir / "missing" / "analytics.jsonl";
  Open();
  analytics->LevelStart(0);
  analytics->LevelStart(1);
  analytics->VideoAdsAvailable("Rewarded", "CoinReward", "not_available", false);
  analytics->Tutorial("2_spin");
  // The two level starts and the tutorial step each try to write, yet the three failures give one
  // error. The count without a text covers errors of other wording too.
  EXPECT_EQ(capture.Count(Level::Error), 1u);
  EXPECT_EQ(capture.Count(Level::Error, "Analytics: cannot write " + file.string()), 1u);
  EXPECT_EQ(sdk->Buffered(), 0u);  // dropped, not piling up

  // Once the place exists again, events are written; a new failure is logged anew.
  std::filesystem::create_directories(file.parent_path());
  // Only level 2 appears in the file: the events dropped during the failure do not come back. This
  // success also makes the next failure a new one to report.
  analytics->LevelStart(2);
  EXPECT_EQ(ReadLines(file),
            (Lines{R"({"time":"2026-01-01T09:00:00Z","name":"level_start","parameters":{"level_number":2}})"}));
  std::filesystem::remove_all(file.parent_path());
  analytics->LevelStart(3);
  analytics->LevelStart(4);
  // One error from the first run of failures and one from the second, in which two more events
  // failed.
  EXPECT_EQ(capture.Count(Level::Error), 2u);
}

TEST_F(AnalyticsFileTest, WithoutADataDirectoryNothingIsWrittenAndThatIsLoggedOnce) {
  // An empty path stands for having no data directory, and it has to be set before Open.
  file.clear();
  Open();
  analytics->LevelStart(0);
  analytics->RateUs(5);
  analytics.reset();
  sdk.reset();
  // Counted after the SDK has ended, so the rating that was still buffered had its turn as well
  // and added no second error.
  EXPECT_EQ(capture.Count(Level::Error, "no data directory"), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(AnalyticsWrapper, DebugTextListsTheParametersOnePerLine) {
  // Booleans are written as words and the last parameter ends with a newline too. Without
  // parameters the text is the name and its newline.
  EXPECT_EQ(
      AnalyticsWrapper::DebugLogParams(
          "video_ads_watch",
          {{"ad_type", std::string("Rewarded")}, {"result", std::string("watched")}, {"connection", false}, {"n", 3}}),
      "video_ads_watch\nad_type: Rewarded\nresult: watched\nconnection: false\nn: 3\n");
  EXPECT_EQ(AnalyticsWrapper::DebugLogParams("level_start", {}), "level_start\n");
}

}  // namespace
}  // namespace analytics_test
