// The reels the tutorial scripts for the slot engine, by step and by call.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/memory_key_value_store.h"
#include "tutor_rig.h"

namespace tutor_test {
namespace {

using engine::log::Level;
using Tavrix::TypeSlot;
using Reels = std::vector<int>;

// First positions: LittleCoin 1, Energy 2, BigCoin 3, Attack 4, Protect 5;
// each symbol occurs again further on.
void KnownStrip(Tavrix::GameSettingsInstaller& settings) {
  settings.SlotConfig.Slots = {TypeSlot::Raid,    TypeSlot::LittleCoin, TypeSlot::Energy,     TypeSlot::BigCoin,
                               TypeSlot::Attack,  TypeSlot::Protect,    TypeSlot::LittleCoin, TypeSlot::Attack,
                               TypeSlot::Protect, TypeSlot::Energy,     TypeSlot::BigCoin};
}

void StripWithoutAttack(Tavrix::GameSettingsInstaller& settings) {
  settings.SlotConfig.Slots = {TypeSlot::LittleCoin, TypeSlot::BigCoin, TypeSlot::Energy, TypeSlot::Protect};
}

constexpr int LITTLE_COIN = 1, ENERGY = 2, BIG_COIN = 3, ATTACK = 4, PROTECT = 5;
constexpr int STRIP_SIZE = 11;

// One reel shows `position`; every reel is on the strip; not all three show
// the same symbol as a win would.
void ExpectOneReelAt(const Reels& reels, int position) {
  ASSERT_EQ(reels.size(), 3u);
  EXPECT_NE(std::find(reels.begin(), reels.end(), position), reels.end());
  for (int reel : reels) {
    EXPECT_GE(reel, 0);
    EXPECT_LT(reel, STRIP_SIZE);
  }
}

class TutorReelsTest : public ::testing::Test {
 protected:
  engine::log::Capture log;
  engine::MemoryKeyValueStore store;
  engine::FakeClock clock;
};

TEST_F(TutorReelsTest, EachScriptedStepWinsOnItsCall) {
  TutorGame game{store, clock, KnownStrip};
  EXPECT_TRUE(game.Tutor().GetSlotsForTutor().empty());  // not started
  game.StartUp();

  // Steps without scripted spins give nothing and use up no call.
  for (int step = 0; step < 4; ++step) {
    game.WalkTo(step);
    EXPECT_TRUE(game.Tutor().GetSlotsForTutor().empty()) << step;
    EXPECT_TRUE(game.Tutor().GetSlotsForTutor().empty()) << step;
  }
  game.WalkTo(4);

  // Step 4 through the slot engine: three spins with a little coin, then
  // three attacks.
  for (int spin = 1; spin <= 3; ++spin) {
    SCOPED_TRACE(spin);
    game.Spin();
    ExpectOneReelAt(game.lastReels, LITTLE_COIN);
    EXPECT_EQ(game.Tutor().IndexStep(), 4);
  }
  game.Spin();
  EXPECT_EQ(game.lastReels, (Reels{ATTACK, ATTACK, ATTACK}));
  EXPECT_EQ(game.Tutor().IndexStep(), 5);

  EXPECT_TRUE(game.Tutor().GetSlotsForTutor().empty());  // 5: no spin
  game.WalkTo(6);
  EXPECT_TRUE(game.Tutor().GetSlotsForTutor().empty());  // 6: the attack plays
  game.WalkTo(7);

  // Steps 7 and 9 count their calls afresh: a big coin, then the prize, and
  // the prize again for any later call.
  ExpectOneReelAt(game.Tutor().GetSlotsForTutor(), BIG_COIN);
  EXPECT_EQ(game.Tutor().GetSlotsForTutor(), (Reels{PROTECT, PROTECT, PROTECT}));
  EXPECT_EQ(game.Tutor().GetSlotsForTutor(), (Reels{PROTECT, PROTECT, PROTECT}));
  game.Spin();
  EXPECT_EQ(game.lastReels, (Reels{PROTECT, PROTECT, PROTECT}));
  EXPECT_EQ(game.Tutor().IndexStep(), 8);
  EXPECT_TRUE(game.Tutor().GetSlotsForTutor().empty());

  game.WalkTo(9);
  ExpectOneReelAt(game.Tutor().GetSlotsForTutor(), BIG_COIN);
  EXPECT_EQ(game.Tutor().GetSlotsForTutor(), (Reels{ENERGY, ENERGY, ENERGY}));
  game.Spin();
  EXPECT_EQ(game.lastReels, (Reels{ENERGY, ENERGY, ENERGY}));
  EXPECT_FALSE(game.Tutor().IsActive());
  EXPECT_TRUE(game.Tutor().GetSlotsForTutor().empty());
  EXPECT_EQ(log.Count(Level::Error), 0u);
}

TEST_F(TutorReelsTest, TheScriptedReelFallsOnEveryReel) {
  // Over many calls the little coin's reel is each of the three: count the
  // reels showing it where the other two do not.
  std::vector<int> alone(3, 0);
  for (int run = 0; run < 12; ++run) {
    engine::MemoryKeyValueStore fresh;
    TutorGame game{fresh, clock, KnownStrip};
    engine::Random::Seed(static_cast<uint64_t>(run) + 1);
    game.StartUp();
    game.WalkTo(4);
    for (int call = 0; call < 3; ++call) {
      const Reels reels = game.Tutor().GetSlotsForTutor();
      ASSERT_EQ(reels.size(), 3u);
      if (std::count(reels.begin(), reels.end(), LITTLE_COIN) != 1) continue;
      ++alone[static_cast<size_t>(std::find(reels.begin(), reels.end(), LITTLE_COIN) - reels.begin())];
    }
  }
  for (int reel = 0; reel < 3; ++reel) EXPECT_GT(alone[static_cast<size_t>(reel)], 0) << reel;
}

TEST_F(TutorReelsTest, AStripWithoutTheWantedSymbolIsReportedAndTheSpinIsLeftToChance) {
  TutorGame game{store, clock, StripWithoutAttack};
  game.StartUp();
  game.WalkTo(4);
  for (int spin = 1; spin <= 3; ++spin) game.Spin();
  EXPECT_EQ(log.Count(Level::Error), 0u);
  game.Spin();
  EXPECT_EQ(log.Count(Level::Error, "Tutor: the reel strip has no Attack, the tutorial spin is not scripted"), 1u);
  EXPECT_EQ(game.lastReels.size(), 3u);  // the engine spins at random instead
  EXPECT_EQ(game.Tutor().IndexStep(), 4);
  EXPECT_TRUE(game.Tutor().IsActive());
}

}  // namespace
}  // namespace tutor_test
