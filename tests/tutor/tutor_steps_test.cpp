// The tutorial's ten steps inside the running game: what leaves each step,
// the locks held, the visuals shown and hidden, the analytics step names,
// and the events that must not move it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/memory_key_value_store.h"
#include "tutor_rig.h"

namespace tutor_test {
namespace {

using engine::log::Level;
using Tavrix::TypePrize;
using Tavrix::UI::ScrollAreaDirectionSwap;
using Set = std::set<std::string>;
using List = std::vector<std::string>;

class TutorStepsTest : public ::testing::Test {
 protected:
  TutorStepsTest() { game.StartUp(); }
  ~TutorStepsTest() override {
    for (const auto& entry : log.Entries()) {
      if (entry.level >= Level::Error) ADD_FAILURE() << entry.text;
    }
  }

  engine::log::Capture log;
  engine::MemoryKeyValueStore store;
  engine::FakeClock clock;
  TutorGame game{store, clock};
};

TEST_F(TutorStepsTest, EveryStepHoldsItsLocksShowsItsVisualsAndReportsItsName) {
  ASSERT_TRUE(game.Tutor().IsActive());
  EXPECT_EQ(game.Tutor().IndexStep(), 0);
  // The map screen is asked for before the scroll lock is taken.
  EXPECT_EQ(game.recorder->Take(), (List{"show 0", "screen 0"}));
  EXPECT_EQ(game.TutorLocks(), (Set{"Scroll", "Window"}));
  EXPECT_TRUE(game.sdk.TakeSteps().empty());

  const struct {
    int reached;
    const char* name;
    List visuals;
    Set locks;
  } steps[] = {
      {1, "1_openBuildWindow", {"show 1"}, {"Scroll", "Window", "CloseUpdate"}},
      {2, "2_build", {"hide 1", "show 2"}, {"Scroll", "Window"}},
      {3, "3_descStar", {"show 3"}, {"Window"}},
      {4, "4_swap", {"show 4"}, {"Scroll", "Window", "Attack"}},
      {5, "5_descMachine", {"show 5"}, {"Scroll", "Window", "Attack", "Spin"}},
      {6, "6_descAttack", {"hide 5", "show 6"}, {"Scroll", "Window"}},
      {7, "7_attack", {"hide 6", "show 7"}, {"Scroll", "Window"}},
      {8, "8_closeAttack", {"show 8"}, {"Scroll", "Window", "Spin"}},
      {9, "9_descShield", {"show 9"}, {"Scroll", "Window"}},
      {10, "10_getEnergy", {"hide 9"}, {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    game.CompleteStep();
    game.Seconds(2.0);  // past the delayed visuals
    EXPECT_EQ(game.Tutor().IndexStep(), step.reached);
    EXPECT_EQ(game.sdk.TakeSteps(), List{step.name});
    EXPECT_TRUE(game.sdk.flushedAfterLast);  // tutorial events go out at once
    EXPECT_EQ(game.recorder->Take(), step.visuals);
    EXPECT_EQ(game.TutorLocks(), step.locks);
  }
  EXPECT_FALSE(game.Tutor().IsActive());
  EXPECT_TRUE(game.Tutor().IsFirstTutorFinish());
}

TEST_F(TutorStepsTest, TheScriptedSpinsWinTheirPrizesOnCue) {
  game.WalkTo(4);
  EXPECT_EQ(game.CompleteStep(), 4);  // the fourth spin wins the attack
  EXPECT_EQ(game.Tutor().IndexStep(), 5);
  ASSERT_FALSE(game.recorder->prizes.empty());
  EXPECT_EQ(game.recorder->prizes.back().kind, TypePrize::Attack);
  EXPECT_TRUE(game.recorder->prizes.back().attackLocked);  // it waits behind the lock
  // No spin while the machine is described.
  EXPECT_TRUE(game.Slots().TryGenerate().empty());

  // The description's button lets the waiting attack play: a fresh attack
  // prize, sent once the lock is gone.
  game.recorder->prizes.clear();
  game.CompleteStep();
  ASSERT_EQ(game.recorder->prizes.size(), 1u);
  EXPECT_EQ(game.recorder->prizes[0].kind, TypePrize::Attack);
  EXPECT_EQ(game.recorder->prizes[0].count, 0);
  EXPECT_FALSE(game.recorder->prizes[0].attackLocked);

  game.CompleteStep();  // the attack ends and its result popup closes
  EXPECT_EQ(game.Tutor().IndexStep(), 7);
  const int shieldsBefore = game.Map().GetCountShields();
  EXPECT_EQ(game.CompleteStep(), 2);  // the second spin wins the shield
  EXPECT_EQ(game.recorder->prizes.back().kind, TypePrize::Protect);
  EXPECT_EQ(game.Map().GetCountShields(), shieldsBefore + 1);
  EXPECT_TRUE(game.Slots().TryGenerate().empty());  // the shield is described

  game.CompleteStep();
  EXPECT_EQ(game.Tutor().IndexStep(), 9);
  const int energyBefore = game.Slots().GetEnergy();
  const int spins = game.CompleteStep();
  EXPECT_LE(spins, 2);  // energy by the second spin at the latest
  EXPECT_FALSE(game.Tutor().IsActive());
  ASSERT_FALSE(game.recorder->prizes.empty());
  const auto& energy = game.recorder->prizes.back();
  EXPECT_EQ(energy.kind, TypePrize::Energy);
  EXPECT_GT(energy.count, 0);
  EXPECT_EQ(game.Slots().GetEnergy(), energyBefore - spins + energy.count);
}

TEST_F(TutorStepsTest, EventsOfOtherStepsAreIgnored) {
  game.recorder->Take();
  // Step 0 waits for the building window only.
  game.Send(Events::BuildingUpgrade{});
  game.Swipe(ScrollAreaDirectionSwap::Up);
  game.Button(2);
  game.Prize(TypePrize::Attack);
  game.ViewLockCycle<Tavrix::Raid::RaidFinishPopup>();
  EXPECT_EQ(game.Tutor().IndexStep(), 0);

  game.WalkTo(3);
  game.recorder->Take();
  // A stale press of the star description's button, a swipe down, an upgrade
  // window opened again: still at the swipe step.
  game.Button(2);
  game.Swipe(ScrollAreaDirectionSwap::Down);
  game.Swipe(ScrollAreaDirectionSwap::None);
  game.Send(Events::OpenUpgradePopupEvent{});
  game.Button(5);
  EXPECT_EQ(game.Tutor().IndexStep(), 3);
  EXPECT_EQ(game.TutorLocks(), (Set{"Window"}));

  // A swipe up advances with no screen column to move at all.
  game.Swipe(ScrollAreaDirectionSwap::Up);
  EXPECT_EQ(game.Tutor().IndexStep(), 4);

  // Prizes of other kinds at the prize steps.
  game.Prize(TypePrize::Coin);
  game.Prize(TypePrize::Protect);
  game.Prize(TypePrize::Energy);
  EXPECT_EQ(game.Tutor().IndexStep(), 4);
  game.WalkTo(7);
  game.Prize(TypePrize::Attack);
  game.Prize(TypePrize::Energy);
  EXPECT_EQ(game.Tutor().IndexStep(), 7);
  game.WalkTo(9);
  game.Prize(TypePrize::Protect);
  game.Prize(TypePrize::Coin);
  EXPECT_EQ(game.Tutor().IndexStep(), 9);
}

TEST_F(TutorStepsTest, TheStarDescriptionFollowsEveryEndOfTheBuildingAnimation) {
  game.WalkTo(1);
  game.Map().UpgradeBuilding(0);
  EXPECT_EQ(game.Tutor().IndexStep(), 2);
  game.recorder->Take();
  game.ViewLockCycle<Events::BuildingUpgrade>();
  game.ViewLockCycle<Events::BuildingUpgrade>();
  // Other locks' releases show nothing.
  game.ViewLockCycle<Tavrix::Raid::RaidFinishPopup>();
  EXPECT_EQ(game.recorder->Take(), (List{"show 2", "show 2"}));
  EXPECT_EQ(game.Tutor().IndexStep(), 2);
}

TEST_F(TutorStepsTest, TheEndOfAnAttackHidesTheCurrentStep) {
  game.WalkTo(6);
  game.recorder->Take();
  game.Send(Events::EndAttackEvent{});
  EXPECT_EQ(game.recorder->Take(), List{"hide 6"});
  EXPECT_EQ(game.Tutor().IndexStep(), 6);  // the result popup is still to close
}

TEST_F(TutorStepsTest, ADelayedVisualShowsTheStepReachedByThen) {
  game.WalkTo(5);
  game.recorder->Take();
  game.CompleteStep();  // step 6's visual comes 1.8 s later
  EXPECT_EQ(game.recorder->Take(), List{"hide 5"});
  game.Seconds(1.7);
  EXPECT_TRUE(game.recorder->Take().empty());
  game.Frames(1);
  EXPECT_EQ(game.recorder->Take(), List{"show 6"});

  game.CompleteStep();  // step 7's visual comes 1 s later
  EXPECT_EQ(game.recorder->Take(), List{"hide 6"});
  game.Seconds(0.9);
  EXPECT_TRUE(game.recorder->Take().empty());
  game.Frames(1);
  EXPECT_EQ(game.recorder->Take(), List{"show 7"});

  // When the attack is over before its visual is due, the pending visual
  // shows the step reached then.
  engine::MemoryKeyValueStore freshStore;
  TutorGame quick{freshStore, clock};
  quick.StartUp();
  quick.WalkTo(5);
  quick.recorder->Take();
  quick.CompleteStep();
  quick.CompleteStep();  // at step 7 at once
  quick.Seconds(2.0);
  EXPECT_EQ(quick.recorder->Take(), (List{"hide 5", "hide 6", "show 7", "show 7"}));
}

TEST_F(TutorStepsTest, NoVisualIsShownAfterTheEnd) {
  game.WalkTo(5);
  game.CompleteStep();  // step 6's visual is due in 1.8 s
  game.WalkTo(10);
  ASSERT_FALSE(game.Tutor().IsActive());
  game.recorder->Take();
  game.Seconds(3.0);
  EXPECT_TRUE(game.recorder->Take().empty());
}

TEST_F(TutorStepsTest, FinishingReleasesEverythingAndStopsListening) {
  game.WalkTo(10);
  EXPECT_FALSE(game.Tutor().IsActive());
  EXPECT_EQ(game.Tutor().IndexStep(), 10);
  EXPECT_TRUE(game.TutorLocks().empty());
  EXPECT_FALSE(game.Locks().HasLock());
  for (const Tavrix::TypeKey type :
       {Tavrix::TypeKey::Of<Events::OpenUpgradePopupEvent>(), Tavrix::TypeKey::Of<Events::TuturButtonClickEvent>(),
        Tavrix::TypeKey::Of<Events::SwapScreenEvent>()}) {
    EXPECT_EQ(game.Events().HandlerCount(type), 0u) << type.FullName();  // the tutorial listened alone
  }
  game.recorder->Take();
  game.Send(Events::OpenUpgradePopupEvent{});
  game.Button(2);
  game.Send(Events::EndAttackEvent{});
  EXPECT_TRUE(game.recorder->Take().empty());
  EXPECT_TRUE(game.Tutor().GetSlotsForTutor().empty());
  // The machine spins on its own again.
  game.Spin();
  EXPECT_EQ(game.lastReels.size(), 3u);
}

}  // namespace
}  // namespace tutor_test
