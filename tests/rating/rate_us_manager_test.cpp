// The rate-us prompt's rules over virtual frames: the upgrade threshold, the
// cooldown after a dismissal, the saved decision across runs, the online
// override and the store page opener.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "events/config_events.h"
#include "rate_us_rig.h"

namespace Tavrix::RateUs::test {
namespace {

using engine::log::Level;

// The analytics event of an accepted prompt, as the fake SDK writes it.
const std::string kReportAccept = "report rate_us show_reason='new_player' rate_result=5";

// Builds the online configuration event. A failed load (success false) still carries both numbers,
// so a test can tell that the manager goes by Success and not by what the record holds.
Events::RateUsConfigsLoadedEvent Sheet(int countBuilding, float cooldown, bool success = true) {
  Events::RateUsConfigsLoadedEvent loaded;
  loaded.Success = success;
  loaded.RateUsOnlineConfig.CountBuilding = countBuilding;
  loaded.RateUsOnlineConfig.Cooldown = cooldown;
  return loaded;
}

struct ThresholdCase {
  int count;
  bool prompt;
};

// Test names show the case, not its raw bytes (which hold addresses).
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.count << " upgrades"; }

class RateUsThresholdTest : public RateUsFixture, public ::testing::WithParamInterface<ThresholdCase> {};

// The cases 9 and 10 sit on either side of the threshold of 10, so reaching it exactly is enough
// for the prompt.
TEST_P(RateUsThresholdTest, PromptComesOnceThePlayerHasBoughtEnoughUpgrades) {
  config.CountBuilding = 10;
  Start();
  // The count is set after Start, so the prompt can only follow it if the manager asks at the
  // upgrade. The single entry in asked confirms this: one query for one upgrade, and none while
  // starting.
  buildings.count = GetParam().count;
  Upgrade();
  EXPECT_EQ(trail.Count("open"), GetParam().prompt ? 1 : 0);
  EXPECT_EQ(buildings.asked, (std::vector<int32_t>{RateUsManager::PLAYER_ID}));
}

INSTANTIATE_TEST_SUITE_P(Counts, RateUsThresholdTest,
                         ::testing::Values(ThresholdCase{0, false}, ThresholdCase{9, false}, ThresholdCase{10, true},
                                           ThresholdCase{25, true}));

struct DismissCase {
  const char* name;
  // A pointer to the manager's own method, so one test body covers both buttons; it is called on
  // the manager resolved from the current run.
  void (RateUsManager::*dismiss)();
  // The rate_result expected in the analytics report: 1 for Cancel and 0 for Close, where an
  // accepted prompt reports 5.
  int result;
};

// Test names show the case, not its raw bytes (which hold addresses).
void PrintTo(const DismissCase& c, std::ostream* os) { *os << c.name; }

class RateUsDismissTest : public RateUsFixture, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(RateUsDismissTest, DismissalIsSavedAtOnceAndHoldsThePromptBackForTheCooldown) {
  // 259200 seconds are 72 hours, or three times kDay.
  config.Cooldown = 259200;
  buildings.count = 10;
  Start();
  // Ten frames pass before the dismissal, so its time differs from the start time and a DateShow
  // taken at start-up would fail the check below.
  Wait(600);
  const engine::DateTime dismissed = Clock().GetDateTime();
  (Prompt().*GetParam().dismiss)();

  // A dismissal sends the decision event before the report; accepting does it the other way round.
  EXPECT_EQ(trail.seen, (std::vector<std::string>{"decision", "report rate_us show_reason='new_player' rate_result=" +
                                                                  std::to_string(GetParam().result)}));
  // Stored reads the store through a new SaveManager, so it sees only what has already been
  // written, not the running manager's memory.
  EXPECT_EQ(Stored().DateShow, dismissed);
  EXPECT_FALSE(Stored().IsRateUsAccept);
  EXPECT_NE(store.GetString("LocalSaveDatas").value_or("").find("RateUsSaveData"), std::string::npos);
  // A dismissal does not hide the prompt for good; only the cooldown holds it back.
  EXPECT_FALSE(Prompt().IsRateUsHide());

  trail.seen.clear();
  // The waits add up to 86400 + 86400 + 86340 = 259140 seconds, one frame short of the cooldown.
  // The last frame brings it to exactly 259200, which is enough to open. The upgrades on the way
  // must not restart the cooldown, or the final one would stay silent.
  Wait(kDay);
  Upgrade();
  Wait(kDay);
  Upgrade();
  Wait(kDay - kDt);
  Upgrade();
  EXPECT_TRUE(trail.seen.empty()) << "no prompt before 72 hours have passed";
  Wait(kDt);
  Upgrade();
  EXPECT_EQ(trail.seen, (std::vector<std::string>{"open"}));
  EXPECT_TRUE(opener.urls.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, RateUsDismissTest,
                         ::testing::Values(DismissCase{"Cancel", &RateUsManager::Cancel, 1},
                                           DismissCase{"Close", &RateUsManager::Close, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The cooldown keeps its RateUsConfig default here, so the silence after one day relies on that
// default being longer than a day. The clock moves while no run exists, so the new run can know of
// the dismissal only from the store.
TEST_F(RateUsFixture, CooldownSurvivesARestart) {
  buildings.count = 10;
  Start();
  Prompt().Close();
  Stop();
  trail.seen.clear();
  clock.Advance(kDay);
  Start();
  Upgrade();
  EXPECT_TRUE(trail.seen.empty());
}

TEST_F(RateUsFixture, AcceptIsSavedReportedAndOpensTheStorePageAndNoPromptEverFollows) {
  buildings.count = 10;
  Start();
  EXPECT_TRUE(Prompt().OpenPage());
  // The page comes first because its outcome decides whether anything is reported, saved or
  // decided.
  EXPECT_EQ(trail.seen, (std::vector<std::string>{"page", kReportAccept, "decision"}));
  EXPECT_EQ(opener.urls, (std::vector<std::string>{"market://details?id=com.tavrix.reelhaven"}));
  EXPECT_TRUE(Prompt().IsRateUsHide());
  EXPECT_TRUE(Stored().IsRateUsAccept);
  EXPECT_EQ(log.Count(Level::Error), 0u);

  trail.seen.clear();
  Upgrade();
  Stop();
  // Neither thirty days nor a count of 100 brings the prompt back: the saved acceptance outranks
  // both the cooldown and the threshold.
  clock.Advance(30 * kDay);
  Start();
  EXPECT_TRUE(Prompt().IsRateUsHide());
  buildings.count = 100;
  Upgrade();
  EXPECT_TRUE(trail.seen.empty());
}

// A store page that cannot be opened leaves the prompt as it was: nothing
// saved, reported or decided, so the player can try again.
TEST_F(RateUsFixture, StorePageThatCannotOpenIsLoggedAndChangesNothing) {
  buildings.count = 10;
  Start();
  // The fake opener returns this text from Open, and a non-empty result counts as a failure.
  opener.error = "no handler for market:// addresses";
  EXPECT_FALSE(Prompt().OpenPage());
  EXPECT_EQ(log.Count(Level::Error,
                      "RateUsManager: cannot open the store page "
                      "market://details?id=com.tavrix.reelhaven: no handler for market:// addresses"),
            1u);
  EXPECT_FALSE(Stored().IsRateUsAccept);
  EXPECT_FALSE(Prompt().IsRateUsHide());
  EXPECT_EQ(trail.seen, std::vector<std::string>{"page"});

  opener.error.clear();
  EXPECT_TRUE(Prompt().OpenPage());
  EXPECT_TRUE(Stored().IsRateUsAccept);
  EXPECT_EQ(trail.Count("decision"), 1);
}

TEST_F(RateUsFixture, AMissingOpenerOrBuildingCountStopsTheWiringNamingBoth) {
  // Each pass leaves out exactly one collaborator: first the opener, then the building count. The
  // exception leaves Start before a run is stored, so the second pass does not inherit a
  // half-built one.
  for (const bool bindOpener : {false, true}) {
    try {
      Start(bindOpener, /*bindBuildings=*/!bindOpener);
      FAIL() << "wired without a collaborator";
    } catch (const ContainerException& e) {
      const std::string missing = bindOpener ? "IBuildingCountSource" : "IUrlOpener";
      EXPECT_NE(std::string(e.what()).find("Manager Tavrix::RateUs::RateUsManager cannot be wired"), std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
  }
}

TEST_F(RateUsFixture, ConfiguredStoreAddressIsOpened) {
  // Must be set before Start, because the run binds the store page while it is being built.
  storePage = std::make_unique<StorePageConfig>(StorePageConfig::FromAppConfig(nlohmann::ordered_json{
      {"StoreUrlPrefix", "https://play.google.com/store/apps/details?id="}, {"StorePackageId", "com.example.game"}}));
  Start();
  Prompt().OpenPage();
  EXPECT_EQ(opener.urls, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.game"}));
}

TEST_F(RateUsFixture, OnlineSheetReplacesBothThresholds) {
  config.CountBuilding = 10;
  config.Cooldown = 259200;
  buildings.count = 4;
  Start();
  // The failed load comes first, while the old values are still in place, so any change to them
  // would show.
  Events().Send(Sheet(4, 600, /*success=*/false));
  EXPECT_EQ(config.CountBuilding, 10);
  EXPECT_EQ(config.Cooldown, 259200.0f);

  // The test reads the same config object that is bound in the container, so the manager must
  // write the online values into that shared record. The count of 4 now meets the threshold, which
  // it missed at 10.
  Events().Send(Sheet(4, 600));
  EXPECT_EQ(config.CountBuilding, 4);
  EXPECT_EQ(config.Cooldown, 600.0f);
  Prompt().Cancel();
  trail.seen.clear();
  // 540 seconds are nine frames, short of the new 600; the next 60 reach it exactly.
  Wait(540);
  Upgrade();
  EXPECT_TRUE(trail.seen.empty());
  Wait(60);
  Upgrade();
  EXPECT_EQ(trail.seen, (std::vector<std::string>{"open"}));
}

// Zeroes are taken as real values, not as missing ones: a count of 0 meets a threshold of 0, so
// the first upgrade opens the prompt.
TEST_F(RateUsFixture, OnlineRecordWithEmptyCellsSetsZeroes) {
  Start();
  Events().Send(Sheet(0, 0));
  EXPECT_EQ(config.CountBuilding, 0);
  EXPECT_EQ(config.Cooldown, 0.0f);
  Upgrade();
  EXPECT_EQ(trail.Count("open"), 1);
}

TEST_F(RateUsFixture, PromptBeforeTheClockIsValidUsesItsFrozenTime) {
  // A time service that is never polled keeps the clock at its start-up time.
  Configs::UrlTimeServer = {"http://127.0.0.1:9/time"};
  buildings.count = 10;
  Start();
  // Guards the premise: with a valid clock the checks below would no longer cover the frozen time.
  ASSERT_FALSE(Clock().IsTimeValidate());
  Prompt().Close();
  EXPECT_EQ(Stored().DateShow, Utc(2026, 3, 10, 10, 0, 0));
  trail.seen.clear();
  // No time has passed since the dismissal on the frozen clock, so the cooldown still holds.
  Upgrade();
  EXPECT_TRUE(trail.seen.empty());
}

TEST_F(RateUsFixture, StateDumpShowsDecisionCountAndCooldown) {
  config.Cooldown = 259200;
  buildings.count = 7;
  Start();
  Prompt().Close();
  Wait(3600);
  const auto state = dump.Snapshot().at("RateUsManager");
  EXPECT_EQ(state.at("IsRateUsAccept"), false);
  EXPECT_EQ(state.at("DateShow"), Utc(2026, 3, 10, 10, 0, 0).ToIsoString());
  // CountBuilding is the threshold, while BuildingCount is the player's current count.
  EXPECT_EQ(state.at("CountBuilding"), 10);
  EXPECT_EQ(state.at("BuildingCount"), 7);
  // The cooldown left is counted from the dismissal: 259200 - 3600 = 255600 seconds.
  EXPECT_EQ(state.at("CooldownLeft"), 259200.0 - 3600.0);
}

}  // namespace
}  // namespace Tavrix::RateUs::test
