// The first-run tutorial with the shipped balance: every purchase it asks
// for can be paid. Step 1's finger points at the first building's buy
// button (the first of its anchors that exists), so that building's first
// level must be affordable with what a new player has.

#include <gtest/gtest.h>

#include "engine/store/memory_key_value_store.h"
#include "tutor_rig.h"

namespace tutor_test {
namespace {

TEST(TutorBalance, EveryPurchaseTheTutorialAsksForCanBePaid) {
  engine::MemoryKeyValueStore store;
  engine::FakeClock clock;
  TutorGame game{store, clock};
  game.StartUp();
  ASSERT_TRUE(game.Tutor().IsActive());
  auto& map = game.Map();
  int purchases = 0;
  while (game.Tutor().IsActive()) {
    const int step = game.Tutor().IndexStep();
    if (step == 1) {
      const auto* next = map.GetNextUpgrade(map.GetCurrentMap(), 0);
      ASSERT_NE(next, nullptr);
      EXPECT_GE(game.Economy().SoftMoney(), next->Price) << "step 1's building must be affordable";
      ++purchases;
    }
    game.CompleteStep();
    game.Frames(1);
    ASSERT_TRUE(!game.Tutor().IsActive() || game.Tutor().IndexStep() > step) << "stuck at step " << step;
  }
  EXPECT_EQ(purchases, 1);
  EXPECT_EQ(map.GetBuildingLevel(0), 1) << "the purchase went through";
  EXPECT_GE(game.Economy().SoftMoney(), 0);
}

}  // namespace
}  // namespace tutor_test
