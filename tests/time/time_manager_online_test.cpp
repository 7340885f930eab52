// The chain of online time services through the engine's HTTP client.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "support/loopback_http_server.h"
#include "time/time_online.h"
#include "time_rig.h"

namespace time_test {
namespace {

using engine::log::Level;

using TimeManagerOnlineTest = TimeManagerFixture;

// Drives the time manager against loopback HTTP services and checks which source sets the clock. A
// test scripts the answers, lists the addresses with UseServices, calls Start and then, as a rule,
// runs until the clock is valid. A failed download is tried three times, an unusable answer only
// once; then the next service is asked, and after the last one the offline sources. An online time
// is announced by an event first and then saved as an anchor together with the boot seconds.
TEST_F(TimeManagerOnlineTest, FirstStartOnlineSetsTheClockAndSavesTheAnchor) {
  TimeService first;
  TimeService second;
  first.Answer(200, R"({"abbreviation":"UTC","utc_datetime":"2026-05-01T10:20:30.123456+00:00","unixtime":1})");
  UseServices({first.Url(), second.Url()});

  Start();
  // Start does not wait for the answer, which is taken up while the test runs on.
  EXPECT_FALSE(manager->IsTimeValidate());
  ASSERT_TRUE(RunUntilValid());

  // A tick is 100 ns, so the fraction .123456 s is 1,234,560 ticks; no digit of the answer may be
  // lost.
  const DateTime expected = Utc(2026, 5, 1, 10, 20, 30).AddTicks(1'234'560);
  EXPECT_EQ(manager->GetDateTime(), expected);
  EXPECT_EQ(manager->GetDate(), Utc(2026, 5, 1, 0, 0, 0));
  EXPECT_TRUE(manager->IsTimeOnline());
  EXPECT_EQ(Events(), 1);
  EXPECT_EQ(first.Hits(), 1);
  EXPECT_EQ(second.Hits(), 0);

  ASSERT_EQ(Saves(), 1);
  ASSERT_TRUE(Record().GetDateTimeDatas.has_value());
  ASSERT_EQ(Record().GetDateTimeDatas->size(), 1u);
  // The anchor pairs the online time with the boot counter at that moment, 5000 here. A later
  // offline start adds the boot seconds passed since then, so the two values must belong together.
  const DateTimeUnasleepData& anchor = Record().GetDateTimeDatas->at("TimeSystemUnasleep");
  EXPECT_EQ(anchor.DateTime, expected);
  EXPECT_EQ(anchor.Unasleep, 5000.0);
  EXPECT_EQ(log.Count(Level::Error), 0u);
  EXPECT_EQ(log.Count(Level::ErrorWithStack), 0u);

  const auto state = manager->DumpState();
  // Compared as text, so the order of the keys counts as well as their values.
  EXPECT_EQ(state.dump(), R"({"IsTimeValidate":true,"IsTimeOnline":true,"DateTime":")" +
                              manager->GetDateTime().ToIsoString() + "\"}");
}

// What a listener of the event sees of the clock, and whether the anchor was
// already saved when it ran.
struct ClockWatcher {
  // Borrowed, and used by OnSetting without a check, so it must be set before the event can fire.
  TimeManager* manager = nullptr;
  // Points at the live counter, so OnSetting reads the number of saves at the moment of the event.
  const int* saves = nullptr;
  std::vector<std::string> seen;
  void OnSetting() {
    seen.push_back(std::string(manager->IsTimeValidate() ? "valid" : "not valid") + ", " +
                   (manager->IsTimeOnline() ? "online" : "offline") + ", saves " + std::to_string(*saves));
  }
};

TEST_F(TimeManagerOnlineTest, ListenersOfTheEventSeeTheClockValidAndOnlineBeforeTheAnchorIsSaved) {
  TimeService first;
  first.Answer(200, R"({"utc_datetime":"2026-05-01T10:20:30Z"})");
  UseServices({first.Url()});
  ClockWatcher watcher;
  watcher.saves = &kv.saves;
  Bus().Subscribe<Tavrix::Events::DateTimeSettingEvent>(&watcher, &ClockWatcher::OnSetting);

  manager = std::make_unique<TimeManager>();
  // Has to come before Initialize: with an offline source the clock can become valid, and the
  // event fire, inside that call.
  watcher.manager = manager.get();
  manager->Inject(TimeManager::Services{Bus(), saveManager, clock, http, scheduler});
  manager->Initialize();
  ASSERT_TRUE(RunUntilValid());

  // The event goes out first and the anchor is saved after it; the online
  // flag is already set for the listeners.
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"valid, online, saves 0"}));
  EXPECT_EQ(Saves(), 1);
}

TEST_F(TimeManagerOnlineTest, HttpErrorsAreRetriedThreeTimesThenTheSecondServiceAnswers) {
  TimeService first;
  TimeService second;
  // The year 2030 lies inside the accepted range, so the status alone fails this answer.
  first.Answer(500, R"({"utc_datetime":"2030-01-01T00:00:00Z"})");  // the body of an error status is not used
  second.Answer(200, R"({"$id":"1","currentDateTime":"2026-05-01T10:20Z","utcOffset":"00:00:00"})");
  UseServices({first.Url(), second.Url()});

  Start();
  ASSERT_TRUE(RunUntilValid());

  EXPECT_EQ(first.Hits(), Tavrix::TimeUtils::TimeOnline::COUNT_ATTEMP);
  EXPECT_EQ(second.Hits(), 1);
  // One line for each attempt, which is why the lines and the hits agree at three.
  EXPECT_EQ(log.Count(Level::Error, "TimeOnline: Error download:HTTP 500"), 3u);
  EXPECT_EQ(log.Count(Level::Error), 3u);
  // The second service sends no seconds; they are read as zero.
  EXPECT_EQ(manager->GetDateTime(), Utc(2026, 5, 1, 10, 20, 0));
  EXPECT_TRUE(manager->IsTimeOnline());
  // Sources are numbered from 0 along the chain: the second service is 1, and the first offline
  // source after two services would be 2.
  EXPECT_EQ(manager->IndexActive(), 1);
  EXPECT_EQ(Saves(), 1);
  EXPECT_EQ(Events(), 1);
}

// Answers of the first service that fail it at once, without a retry; the
// second service then gives the time.
struct BadAnswer {
  const char* name;
  std::string body;
  Level level;         // of the one line logged, when `logged` is set
  const char* logged;  // nullptr: nothing is logged
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const BadAnswer& c, std::ostream* os) { *os << c.name; }

class TimeManagerBadAnswerTest : public TimeManagerFixture, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(TimeManagerBadAnswerTest, FailsTheServiceWithoutRetryAndTheChainGoesOn) {
  const BadAnswer& c = GetParam();
  TimeService first;
  TimeService second;
  first.Answer(200, c.body);
  second.Answer(200, R"({"currentDateTime":"2026-05-02T08:00:00Z"})");
  UseServices({first.Url(), second.Url()});

  Start();
  ASSERT_TRUE(RunUntilValid());

  // One hit shows that the answer was not retried. An error field in a 200 answer is logged with
  // the same words as a failed download but does not get its three attempts.
  EXPECT_EQ(first.Hits(), 1);
  EXPECT_EQ(second.Hits(), 1);
  // 2 May occurs in none of the first service's bodies, so the reading shows whose answer was
  // taken.
  EXPECT_EQ(manager->GetDateTime(), Utc(2026, 5, 2, 8, 0, 0));
  EXPECT_TRUE(manager->IsTimeOnline());
  EXPECT_EQ(Events(), 1);
  // Only the good answer became the anchor.
  ASSERT_TRUE(Record().GetDateTimeDatas);
  for (const auto& [key, anchor] : *Record().GetDateTimeDatas) EXPECT_EQ(anchor.DateTime, Utc(2026, 5, 2, 8, 0, 0));
  // Both levels are added up, so an extra line at the level the row does not name would fail the
  // test too.
  const size_t errors = log.Count(Level::Error) + log.Count(Level::ErrorWithStack);
  if (c.logged == nullptr) {
    // NoTimeField and BothTimesEmpty end here: an answer that parses but holds no time hands over
    // to the next service without a log line.
    EXPECT_EQ(errors, 0u);
  } else {
    EXPECT_EQ(errors, 1u);
    EXPECT_EQ(log.Count(c.level, c.logged), 1u) << "expected: " << c.logged;
  }
}

// The logged text is only part of a line, so a row may stop before the rest. ErrorWinsOverTime
// carries a time inside the accepted range, which shows that the error field decides.
// JustPastTwentyYears is one millisecond beyond the end of that range. In NestedTooDeep the
// brackets all close, so the depth and not the syntax refuses the body. In TimeOfWrongType a
// number in the time field makes the whole result count as null.
INSTANTIATE_TEST_SUITE_P(
    Answers, TimeManagerBadAnswerTest,
    ::testing::Values(
        BadAnswer{"ErrorReported", R"({"error":"unknown location"})", Level::Error,
                  "TimeOnline: Error download:unknown location"},
        BadAnswer{"ErrorWinsOverTime", R"({"error":"stale","utc_datetime":"2026-01-01T00:00:00Z"})", Level::Error,
                  "TimeOnline: Error download:stale"},
        BadAnswer{"UnparsableDate", R"({"utc_datetime":"yesterday at noon"})", Level::ErrorWithStack,
                  "TimeOnline: Format Exception Parse Date. String data: yesterday at noon"},
        BadAnswer{"DateOutOfRange", R"({"utc_datetime":"2026-02-30T10:00:00Z"})", Level::ErrorWithStack,
                  "TimeOnline: Format Exception Parse Date. String data: 2026-02-30T10:00:00Z"},
        // Times that parse but cannot be true: before the build (1 January
        // 2026 here) or more than twenty years after it.
        BadAnswer{"FarFuture", R"({"utc_datetime":"9999-12-31T00:00:00Z"})", Level::ErrorWithStack,
                  "TimeOnline: Format Exception Parse Date. String data: 9999-12-31T00:00:00Z is outside "
                  "2026-01-01T00:00:00Z to 2046-01-01T00:00:00Z"},
        BadAnswer{"JustPastTwentyYears", R"({"utc_datetime":"2046-01-01T00:00:00.001Z"})", Level::ErrorWithStack,
                  "TimeOnline: Format Exception Parse Date. String data: 2046-01-01T00:00:00.001Z is outside"},
        BadAnswer{"BeforeTheBuild", R"({"currentDateTime":"1990-06-01T12:00:00Z"})", Level::ErrorWithStack,
                  "TimeOnline: Format Exception Parse Date. String data: 1990-06-01T12:00:00Z is outside"},
        BadAnswer{"NotJson", "<html>Service Unavailable</html>", Level::Error,
                  "TimeOnline: Result is not valid JSON! String result: <html>Service Unavailable</html>"},
        BadAnswer{"TruncatedJson", R"({"utc_datetime":"2026-05-01T10:)", Level::Error,
                  "TimeOnline: Result is not valid JSON! String result: "},
        BadAnswer{"NestedTooDeep",
                  R"({"pad": )" + std::string(200'000, '[') + std::string(200'000, ']') +
                      R"(, "utc_datetime": "2026-05-01T10:20:30Z"})",
                  Level::Error, "TimeOnline: Result is not valid JSON! String result: {\"pad\": [[["},
        BadAnswer{"JsonNull", "null", Level::Error, "TimeOnline: Result parse is null! String result: null"},
        BadAnswer{"JsonArray", R"(["2026-05-01T10:20:30Z"])", Level::Error,
                  "TimeOnline: Result parse is null! String result: "},
        BadAnswer{"TimeOfWrongType", R"({"utc_datetime":1777630830})", Level::Error,
                  "TimeOnline: Result parse is null! String result: {\"utc_datetime\":1777630830}"},
        BadAnswer{"EmptyBody", "", Level::Error, "TimeOnline: Result is empty! Server: "},
        BadAnswer{"NoTimeField", R"({"abbreviation":"UTC","unixtime":1777630830})", Level::Error, nullptr},
        BadAnswer{"BothTimesEmpty", R"({"utc_datetime":"","currentDateTime":"","error":""})", Level::Error, nullptr}),
    [](const ::testing::TestParamInfo<BadAnswer>& p) { return std::string(p.param.name); });

// The time texts the services send, and how they are read.
struct GoodAnswer {
  const char* name;
  std::string body;
  // Matters for a text without a zone, which is read as the device's local time: at 120 minutes,
  // 12:20:30 becomes 10:20:30 UTC.
  int device_offset_minutes;
  DateTime expected;
};

void PrintTo(const GoodAnswer& c, std::ostream* os) { *os << c.name; }

class TimeManagerGoodAnswerTest : public TimeManagerFixture, public ::testing::WithParamInterface<GoodAnswer> {};

TEST_P(TimeManagerGoodAnswerTest, ReadsTheTimeAsUtc) {
  const GoodAnswer& c = GetParam();
  // Set before Start, so the offset is in place by the time the answer is read.
  clock.SetLocalOffsetMinutes(c.device_offset_minutes);
  TimeService first;
  first.Answer(200, c.body);
  UseServices({first.Url()});

  Start();
  ASSERT_TRUE(RunUntilValid());

  EXPECT_TRUE(manager->IsTimeOnline());
  EXPECT_EQ(manager->GetDateTime(), c.expected) << manager->GetDateTime().ToIsoString();
  // Holds for the text read as local time too: it is converted, not merely relabelled.
  EXPECT_EQ(manager->GetDateTime().Kind(), DateTimeKind::Utc);
}

// TheBuildDay and TwentyYearsOn are the two ends of the accepted range, and both belong to it. In
// NumericOffset, 12:20:30.5 at +02:00 becomes 10:20:30.500. An empty or null utc_datetime counts
// as absent, so currentDateTime is read, and a null error is no error.
INSTANTIATE_TEST_SUITE_P(
    Answers, TimeManagerGoodAnswerTest,
    ::testing::Values(
        GoodAnswer{"UtcWithZ", R"({"utc_datetime":"2026-05-01T10:20:30Z"})", 0, Utc(2026, 5, 1, 10, 20, 30)},
        GoodAnswer{"TheBuildDay", R"({"utc_datetime":"2026-01-01T00:00:00Z"})", 0, Utc(2026, 1, 1, 0, 0, 0)},
        GoodAnswer{"TwentyYearsOn", R"({"utc_datetime":"2046-01-01T00:00:00Z"})", 0, Utc(2046, 1, 1, 0, 0, 0)},
        GoodAnswer{"NumericOffset", R"({"utc_datetime":"2026-05-01T12:20:30.5+02:00"})", 0,
                   Utc(2026, 5, 1, 10, 20, 30, 500)},
        GoodAnswer{"NoZoneIsDeviceLocal", R"({"currentDateTime":"2026-05-01T12:20:30"})", 120,
                   Utc(2026, 5, 1, 10, 20, 30)},
        GoodAnswer{"EmptyFirstFieldFallsBack", R"({"utc_datetime":"","currentDateTime":"2026-05-01T10:20Z"})", 0,
                   Utc(2026, 5, 1, 10, 20, 0)},
        GoodAnswer{"NullFieldsIgnored", R"({"error":null,"utc_datetime":null,"currentDateTime":"2026-05-01T10:20Z"})",
                   0, Utc(2026, 5, 1, 10, 20, 0)}),
    [](const ::testing::TestParamInfo<GoodAnswer>& p) { return std::string(p.param.name); });

TEST_F(TimeManagerOnlineTest, AHostileBodyIsLoggedShortAndOnOneLine) {
  TimeService first;
  // Holds a line break followed by text shaped like a log line, and a terminal escape sequence;
  // written raw, either would change how the log reads.
  std::string body = "not json\n[error] forged line\x1b[2J";
  body += std::string(200'000, 'A');
  first.Answer(200, body);
  UseServices({first.Url()});

  Start();
  ASSERT_TRUE(RunUntilValid());

  ASSERT_EQ(log.Count(Level::Error, "TimeOnline: Result is not valid JSON! String result: "), 1u);
  // Looks at every entry, so lines logged by the later sources must keep to the same limits.
  for (const auto& entry : log.Entries()) {
    EXPECT_LT(entry.text.size(), 700u);
    EXPECT_EQ(entry.text.find('\n'), std::string::npos);
    EXPECT_EQ(entry.text.find('\x1b'), std::string::npos);
  }
  // The control characters appear as visible escapes, a backslash with n or x1b.
  EXPECT_EQ(log.Count(Level::Error, "not json\\n[error] forged line\\x1b[2J"), 1u);
  // The line is cut but still gives the full size: 32 bytes of text and 200,000 letters make
  // 200,032.
  EXPECT_EQ(log.Count(Level::Error, "(" + std::to_string(body.size()) + " bytes in all)"), 1u);
  EXPECT_FALSE(manager->IsTimeOnline());
}

TEST_F(TimeManagerOnlineTest, GetDateTimeIsFrozenAtTheDeviceTimeUntilAnAnswer) {
  TimeService first;
  first.Answer(200, R"({"utc_datetime":"2026-05-01T10:20:30Z"})");
  first.Hold();
  UseServices({first.Url()});
  const DateTime at_start = clock.UtcNow();

  Start();
  // Waits until the service holds the request, so the frames below run while an answer is pending.
  ASSERT_TRUE(RunUntil([&] { return first.HeldCount() == 1; }));
  for (int i = 0; i < 60; ++i) {
    clock.Advance(kDt);
    driver.RunFrames(1);
  }
  EXPECT_FALSE(manager->IsTimeValidate());
  // The device clock and the frames have both moved on by 60 steps, yet the reading is still the
  // one from the start.
  EXPECT_EQ(manager->GetDateTime(), at_start);
  EXPECT_EQ(Events(), 0);

  first.Release();
  ASSERT_TRUE(RunUntilValid());
  EXPECT_EQ(manager->GetDateTime(), Utc(2026, 5, 1, 10, 20, 30));
  EXPECT_EQ(Events(), 1);
}

TEST_F(TimeManagerOnlineTest, AManagerGoneWhileARequestRunsLeavesNothingBehind) {
  TimeService first;
  first.Hold();
  UseServices({first.Url()});
  Start();
  ASSERT_TRUE(RunUntil([&] { return first.HeldCount() == 1; }));

  // The destructor has to take the scheduled work and the running request with it; whatever stayed
  // could call into a deleted manager.
  manager.reset();
  EXPECT_EQ(scheduler.LiveCount(), 0u);
  EXPECT_EQ(http.ActiveCount(), 0u);
  // Lets the late answer go and runs a few frames. No check follows, since a call into the gone
  // manager would show as a crash.
  first.Release();
  driver.RunFrames(5);
}

TEST_F(TimeManagerOnlineTest, ANonHttpAddressFailsLikeANetworkError) {
  UseServices({"file:///etc/hostname", "ftp://127.0.0.1/time"});
  Start();
  ASSERT_TRUE(RunUntilValid());
  // Two addresses at three attempts each: a scheme that can never work still goes through all the
  // retries.
  EXPECT_EQ(log.Count(Level::Error, "TimeOnline: Error download:Unsupported URL scheme"), 6u);
  EXPECT_FALSE(manager->IsTimeOnline());
  // No anchor was stored, so the device clock is the source that answers.
  EXPECT_EQ(manager->GetDateTime(), clock.UtcNow());
}

}  // namespace
}  // namespace time_test
