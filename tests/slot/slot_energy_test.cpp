// Energy: the first run, the refill on the trusted clock (long absences and
// the phase of the period), spending by the bet, and what blocks a spin.

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>

#include "slot_rig.h"
#include "support/loopback_http_server.h"
#include "tutor/tutor_lock_spin.h"

namespace slot_test {
namespace {

using engine::DateTime;
using engine::log::Level;

// The refill period in seconds. Each full period pays 5 energy, up to the cap of 50.
constexpr double kHour = 3600;

TEST(SlotEnergy, FirstRunFillsTheEnergyWithTheClockStoppedAndStartsSpecialCountersAtRandom) {
  SlotRig rig;
  SlotConfig config = PlainConfig();
  // One counter is drawn for each entry. With 40 of them over seven possible values, equal draws
  // throughout are practically impossible, so the check for variety below does not fail by chance.
  config.SpecialDropCheats.assign(40, DropCheat{{TypeSlot::Attack}, 100});
  SlotManager& slot = rig.Start(config);
  EXPECT_EQ(slot.GetEnergy(), 50);
  EXPECT_TRUE(slot.IsEnergyFull());
  EXPECT_FALSE(rig.Record().IsNeedUpdate);
  ASSERT_EQ(rig.Record().CurNumberDrops.size(), 40u);
  bool varied = false;
  for (int counter : rig.Record().CurNumberDrops) {
    EXPECT_GE(counter, 0);
    EXPECT_LE(counter, 6);
    varied = varied || counter != rig.Record().CurNumberDrops.front();
  }
  EXPECT_TRUE(varied) << "40 counters drawn from 0..6 all equal";
  // A full machine sends no refill countdown.
  rig.Frames(5);
  EXPECT_TRUE(rig.listener.times.empty());
  EXPECT_EQ(rig.capture.Count(Level::Error), 0u);
}

TEST(SlotEnergy, StoredCountersAreKeptAndOnlyMissingOnesAdded) {
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) {
    r.SetEnergy(7);
    // 42 lies outside the 0..6 of a fresh draw, so finding it again proves the stored counter was
    // kept and not drawn anew.
    r.CurNumberDrops = {42};
  });
  SlotConfig config = PlainConfig();
  config.SpecialDropCheats.assign(3, DropCheat{{TypeSlot::Raid}, 100});
  rig.Start(config);
  ASSERT_EQ(rig.Record().CurNumberDrops.size(), 3u);
  EXPECT_EQ(rig.Record().CurNumberDrops[0], 42);
  EXPECT_EQ(rig.Slot().GetEnergy(), 7) << "not a first run";

  SlotRig fewer;
  fewer.Stored([](SlotSaveData& r) { r.CurNumberDrops = {5, 6, 7}; });
  SlotConfig one = PlainConfig();
  one.SpecialDropCheats.assign(1, DropCheat{{TypeSlot::Raid}, 100});
  fewer.Start(one);
  EXPECT_EQ(fewer.Record().CurNumberDrops, (std::vector<int>{5, 6, 7})) << "surplus counters stay";
}

TEST(SlotEnergy, ASpinnerWithoutEnergyIsNotTakenForANewPlayer) {
  SlotRig rig;
  // Energy 0 alone looks like a new player's record; the spin count tells them apart, and the
  // machine is not filled to 50.
  rig.Stored([](SlotSaveData& r) { r.GlobalSpinsCount = 12; });  // energy 0, refill clock never started
  rig.Start();
  EXPECT_EQ(rig.Slot().GetEnergy(), 0);
  EXPECT_TRUE(rig.Record().IsNeedUpdate) << "the valid clock starts the refill";
}

// One refill after a pause: energy and start as stored, then the first frame.
struct RefillCase {
  const char* name;
  int energy;
  double startedAgo;  // seconds before the game starts
  int expectedEnergy;
  bool expectedRunning;
  double expectedNextIn;  // seconds to the next refill after the frame (when running)
  // True when at least one whole period was due on the first frame.
  bool refilled;
};

// Test names show the case, not its raw bytes (which hold addresses).
void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class SlotRefill : public ::testing::TestWithParam<RefillCase> {};

TEST_P(SlotRefill, CountsEveryWholePeriodAndKeepsThePhase) {
  const RefillCase& c = GetParam();
  SlotRig rig;
  // Taken before the game starts, so the stored start lies exactly startedAgo seconds before the
  // clock's time at launch.
  const DateTime now = rig.clock.UtcNow();
  rig.Stored([&](SlotSaveData& r) {
    r.SetEnergy(c.energy);
    r.IsNeedUpdate = true;
    r.StartUpdateEnergy = now.AddSeconds(-c.startedAgo);
  });
  SlotManager& slot = rig.Start();
  rig.Frames(1);
  EXPECT_EQ(slot.GetEnergy(), c.expectedEnergy);
  EXPECT_EQ(rig.Record().IsNeedUpdate, c.expectedRunning);
  // One notice for the frame, however many periods it pays: after two and a half hours two periods
  // are due, 10 + 2 * 5 = 20, with a single notice.
  EXPECT_EQ(rig.listener.energyTimeCount, c.refilled ? 1 : 0);
  ASSERT_EQ(rig.listener.times.size(), 1u);
  // The frame reports the time left before it ran: negative when it refilled.
  EXPECT_EQ(rig.listener.times[0] < 0, c.refilled);
  if (c.expectedRunning) {
    // The start moves on by whole periods only. Begun 2.5 hours ago, it moves 2 hours, so half an
    // hour of the next period has already passed and 1800 seconds remain.
    const double nextIn = kHour - rig.Clock().GetDateTime().SecondsSince(rig.Record().StartUpdateEnergy);
    EXPECT_NEAR(nextIn, c.expectedNextIn, 0.02);
  }
  EXPECT_EQ(rig.StoredRecord().Energy(), c.expectedEnergy) << "saved";
}

// Near the cap, 48 plus five periods would be 73 and stops at 50, which also stops the clock.
// After 59 minutes nothing is paid and 60 seconds remain. An hour and a second pays 5 and leaves
// 3599 seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotRefill,
    ::testing::Values(RefillCase{"TwoAndAHalfHours", 10, 2.5 * kHour, 20, true, 0.5 * kHour, true},
                      // The next period starts whole seconds before now.
                      RefillCase{"TwoAndAHalfHoursAndAHalfSecond", 10, 2.5 * kHour + 0.5, 20, true, 0.5 * kHour, true},
                      RefillCase{"FiveHoursNearTheCap", 48, 5 * kHour, 50, false, 0, true},
                      RefillCase{"ThirtyDaysAway", 0, 30 * 24 * kHour, 50, false, 0, true},
                      RefillCase{"NotAFullPeriodYet", 10, 59 * 60, 10, true, 60, false},
                      RefillCase{"ExactlyOnePeriodAndASecond", 10, kHour + 1, 15, true, kHour - 1, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SlotEnergy, RefillsOnThePeriodsOfTheFirstStartDuringPlay) {
  SlotRig rig;
  const DateTime start = rig.clock.UtcNow().AddSeconds(-1000);
  rig.Stored([&](SlotSaveData& r) {
    r.SetEnergy(0);
    r.IsNeedUpdate = true;
    r.StartUpdateEnergy = start;
    // With energy 0, the spin count keeps this record from being taken for a new player's, whose
    // machine would start full.
    r.GlobalSpinsCount = 1;
  });
  SlotManager& slot = rig.Start();
  // The stored start is 1000 seconds old, so the first refill is due 2600 seconds into play. This
  // stops 10 seconds short of it, and the next run passes it.
  rig.Run(2590, 1.0);
  EXPECT_EQ(slot.GetEnergy(), 0);
  rig.Run(20, 1.0);
  EXPECT_EQ(slot.GetEnergy(), 5) << "one hour after the stored start";
  // The start moves by exactly one period, not to the time of the frame that paid it; otherwise
  // each refill would push the later ones back a little.
  EXPECT_EQ(rig.Record().StartUpdateEnergy, start.AddSeconds(kHour)) << "the phase is kept exactly";
  // Nine more hours in frames of ten seconds: a refill every hour, capped at 50.
  rig.Run(9 * kHour, 10.0);
  EXPECT_EQ(slot.GetEnergy(), 50);
  EXPECT_FALSE(rig.Record().IsNeedUpdate);
  // The first refill and the nine after it: 10 * 5 = 50.
  EXPECT_EQ(rig.listener.energyTimeCount, 10);
  // Every frame below the cap reported the countdown; none after.
  const size_t reports = rig.listener.times.size();
  rig.Run(kHour, 10.0);
  EXPECT_EQ(rig.listener.times.size(), reports);
}

TEST(SlotEnergy, EnergyAboveTheCapFreezesTheClockAndTheOldStartCountsLater) {
  SlotRig rig;
  const DateTime start = rig.clock.UtcNow();
  rig.Stored([&](SlotSaveData& r) {
    r.SetEnergy(40);
    r.IsNeedUpdate = true;
    r.StartUpdateEnergy = start;
  });
  SlotManager& slot = rig.Start();
  slot.AddEnergy(30);  // a prize beyond the cap
  EXPECT_EQ(slot.GetEnergy(), 70);
  rig.Run(3 * kHour, 60.0);
  // The passing frames neither add to energy above the cap nor cut it back to 50.
  EXPECT_EQ(slot.GetEnergy(), 70);
  EXPECT_TRUE(rig.Record().IsNeedUpdate);
  EXPECT_EQ(rig.Record().StartUpdateEnergy, start);
  // Spending below the cap: the next frame counts three periods since the old start.
  rig.Economy().SetMulti(3);
  // Eight spins at bet 3 cost 24, so 70 falls to 46. No frame runs between them, so no refill
  // mixes in. Three symbols mean the spin was accepted; a refused one returns an empty list.
  for (int i = 0; i < 8; ++i) ASSERT_EQ(slot.TryGenerate().size(), 3u);
  EXPECT_EQ(slot.GetEnergy(), 46);
  rig.Frames(1);
  // Three periods would give 46 + 15 = 61, which is cut to the cap.
  EXPECT_EQ(slot.GetEnergy(), 50);
  EXPECT_FALSE(rig.Record().IsNeedUpdate);
}

TEST(SlotEnergy, SpinsCostTheBetAndAShortBetSpendsNothing) {
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) {
    r.SetEnergy(2);
    r.GlobalSpinsCount = 1;
  });
  SlotManager& slot = rig.Start();
  rig.Economy().SetMulti(3);
  EXPECT_FALSE(slot.EnoughEnergy());
  EXPECT_FALSE(slot.IsPossibleWork());
  // A refused spin must leave everything as it was: the energy, the number of energy notices and
  // the spin count.
  const int before = rig.listener.energyCount;
  EXPECT_TRUE(slot.TryGenerate().empty());
  EXPECT_EQ(slot.GetEnergy(), 2);
  EXPECT_EQ(rig.listener.energyCount, before);
  EXPECT_EQ(rig.Record().GlobalSpinsCount, 1);

  rig.Economy().SetMulti(2);
  // Energy equal to the bet is enough: 2 at bet 2 goes through and leaves 0.
  EXPECT_EQ(slot.TryGenerate().size(), 3u);
  EXPECT_EQ(slot.GetEnergy(), 0);
  EXPECT_EQ(rig.Record().GlobalSpinsCount, 2);
  EXPECT_EQ(rig.Record().MapSpinsCount, 1);
  EXPECT_EQ(rig.StoredRecord().Energy(), 0);
}

TEST(SlotEnergy, TheFirstSpinBelowTheCapStartsTheRefillAtTheTrustedTime) {
  SlotRig rig;
  SlotManager& slot = rig.Start();
  rig.Run(100, 1.0);
  ASSERT_EQ(slot.TryGenerate().size(), 3u);
  EXPECT_EQ(slot.GetEnergy(), 49);
  EXPECT_TRUE(rig.Record().IsNeedUpdate);
  // The machine was full for the first 100 seconds, so the period runs from this spin and not from
  // the launch.
  EXPECT_EQ(rig.Record().StartUpdateEnergy, rig.Clock().GetDateTime());
  // A further spin does not move the start.
  rig.Run(10, 1.0);
  ASSERT_EQ(slot.TryGenerate().size(), 3u);
  // Ten seconds have passed since the first spin, and the start still lies there.
  EXPECT_EQ(rig.Record().StartUpdateEnergy, rig.Clock().GetDateTime().AddSeconds(-10));
}

TEST(SlotEnergy, BeforeTheClockIsTrustedNothingRefillsAndTheRefillWaitsForIt) {
  test_support::LoopbackHttpServer service;
  service.Server().Get("/time", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"utc_datetime":"2026-06-01T08:00:00Z"})", "application/json");
  });
  service.Start();
  SlotRig rig;
  Tavrix::Configs::UrlTimeServer = {service.Url("/time")};
  // The build date lies between the device's date in 2025 and the service's in 2026, and is set
  // before the game starts.
  Tavrix::Configs::BuildDate = engine::DateTime::FromCivil(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  rig.Stored([&](SlotSaveData& r) {
    r.SetEnergy(10);
    r.GlobalSpinsCount = 3;
  });
  // The device clock is a year behind the service: a start taken from it
  // would refill the machine at once.
  rig.clock.SetUtcNow(DateTime::FromCivil(2025, 6, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc));
  SlotManager& slot = rig.Start();
  ASSERT_FALSE(rig.Clock().IsTimeValidate());
  ASSERT_EQ(slot.TryGenerate().size(), 3u);
  // The spin itself goes through without a trusted time and costs 1 energy; only the start of the
  // refill is held back.
  EXPECT_FALSE(rig.Record().IsNeedUpdate);
  EXPECT_EQ(rig.Record().StartUpdateEnergy, DateTime::MinValue());

  // The answer comes over a real connection, so the wait is measured in real time. Frames have to
  // run meanwhile for the clock to take the answer in, and the deadline ends the loop if none
  // arrives.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!rig.Clock().IsTimeValidate() && std::chrono::steady_clock::now() < deadline) {
    rig.http.WaitForActivity(std::chrono::milliseconds(10));
    rig.Frames(1);
  }
  ASSERT_TRUE(rig.Clock().IsTimeValidate());
  EXPECT_TRUE(rig.Record().IsNeedUpdate);
  // The start is the time the service gave. The 9 below is 10 less the one spin, with nothing paid
  // for the year between the two clocks.
  EXPECT_EQ(rig.Record().StartUpdateEnergy.ToIsoString(), "2026-06-01T08:00:00Z");
  EXPECT_EQ(slot.GetEnergy(), 9);
}

TEST(SlotEnergy, AttacksRaidsAndTheTutorialSpinLockStopTheMachine) {
  SlotRig rig;
  SlotManager& slot = rig.Start();
  auto& events = rig.Events();
  ASSERT_TRUE(slot.IsPossibleWork());
  // Each cause is lifted before the next is set, so each is shown to stop the machine by itself.
  events.Send(Tavrix::Events::StartAttackEvent{});
  EXPECT_FALSE(slot.IsPossibleWork());
  EXPECT_TRUE(slot.TryGenerate().empty());
  events.Send(Tavrix::Events::EndAttackEvent{});
  EXPECT_TRUE(slot.IsPossibleWork());
  events.Send(Tavrix::Events::StartRaidEvent{});
  EXPECT_FALSE(slot.IsPossibleWork());
  events.Send(Tavrix::Events::EndRaidEvent{});
  rig.Locks().Lock<Tavrix::Tutor::TutorLockSpin>();
  EXPECT_FALSE(slot.IsPossibleWork());
  EXPECT_TRUE(slot.TryGenerate().empty());
  rig.Locks().Unlock<Tavrix::Tutor::TutorLockSpin>();
  EXPECT_TRUE(slot.IsPossibleWork());
  EXPECT_EQ(slot.GetEnergy(), 50) << "no refused spin spent energy";
}

TEST(SlotEnergy, AddedEnergyIsNotCappedAndIsSaved) {
  SlotRig rig;
  SlotManager& slot = rig.Start();
  const int before = rig.listener.energyCount;
  slot.AddEnergy(25);
  EXPECT_EQ(slot.GetEnergy(), 75);
  EXPECT_EQ(rig.listener.energyCount, before + 1);
  EXPECT_EQ(rig.StoredRecord().Energy(), 75);
  // The record is stored as JSON text inside another JSON document, so its quotes appear with
  // backslashes; the raw string matches them as they stand.
  EXPECT_NE(rig.store.GetString("SaveDatas")->find(R"(\"_energy\": 75)"), std::string::npos);
}

}  // namespace
}  // namespace slot_test
