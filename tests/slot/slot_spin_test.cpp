// Spins: guaranteed drops (general and special) and their counters, random
// spins, and the tutorial's scripted reels.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/base/random.h"
#include "slot_rig.h"

namespace slot_test {
namespace {

using engine::log::Level;

// Starts the slot engine on a SlotRig, usually with an edited PlainConfig, and checks what
// TryGenerate returns and what each spin leaves in the save record. Reels are indices into the
// configured strip, so a test that replaces Slots also changes what an index means; Triple is used
// only where the plain strip is kept. Stored counters have to be set through rig.Stored before
// rig.Start hands out the engine. A drop is due once its counter has reached the drop's number,
// and a counter that is reset restarts at 1, not 0.
std::vector<int> Triple(TypeSlot symbol) { return {At(symbol), At(symbol), At(symbol)}; }

// The stored counter equals the drop's number, 25 against 25, so this pins that equality is enough
// to fire. Either listed symbol may be drawn, hence the two accepted results.
TEST(SlotDrops, TheGeneralDropFiresAtItsCountAndLeavesTheSpecialCountersAlone) {
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) {
    r.CurNumberDrop = 25;
    r.CurNumberDrops = {3, 9};
  });
  SlotConfig config = PlainConfig();
  config.DropCheat = {{TypeSlot::Attack, TypeSlot::Raid}, 25};
  config.SpecialDropCheats = {{{TypeSlot::Attack}, 100}, {{TypeSlot::Protect}, 100}};
  SlotManager& slot = rig.Start(config);
  const std::vector<int> reels = slot.TryGenerate();
  EXPECT_TRUE(reels == Triple(TypeSlot::Attack) || reels == Triple(TypeSlot::Raid));
  EXPECT_EQ(rig.Record().CurNumberDrop, 1);
  // The first special drop holds Attack, which the general drop may just have shown, yet its 3
  // neither resets nor grows. Random and special results do move these counters.
  EXPECT_EQ(rig.Record().CurNumberDrops, (std::vector<int>{3, 9})) << "untouched by the general drop";
  EXPECT_EQ(rig.StoredRecord().CurNumberDrop, 1);
}

TEST(SlotDrops, TheGeneralDropWaitsForItsCount) {
  engine::Random::Seed(3);
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) {
    r.CurNumberDrop = 20;
    // One energy goes per spin, so 1000 outlasts the loop's bound of 900 spins and TryGenerate
    // cannot run dry before the counter is due.
    r.SetEnergy(1000);
  });
  SlotConfig config = PlainConfig();
  config.DropCheat = {{TypeSlot::Energy}, 25};
  SlotManager& slot = rig.Start(config);
  // Random spins until the counter is due (a triple by chance starts it
  // again), then the drop.
  int counter = 20;
  int randomSpins = 0;
  while (counter < 25 && randomSpins < 900) {
    const std::vector<int> reels = slot.TryGenerate();
    ASSERT_EQ(reels.size(), 3u);
    counter = reels[0] == reels[1] && reels[1] == reels[2] ? 1 : counter + 1;
    ASSERT_EQ(rig.Record().CurNumberDrop, counter);
    ++randomSpins;
  }
  ASSERT_EQ(counter, 25);
  // From 20 the shortest way to 25 is five spins without a triple: 21, 22, 23, 24, 25. A triple on
  // the way sends the counter back to 1 and only makes the run longer.
  EXPECT_GE(randomSpins, 5);
  EXPECT_EQ(slot.TryGenerate(), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(rig.Record().CurNumberDrop, 1);
}

TEST(SlotDrops, SpecialDropsFireInOrderSkippingSymbolsOffTheStrip) {
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) {
    r.CurNumberDrop = 10;
    r.CurNumberDrops = {50, 50, 50, 2};
  });
  SlotConfig config = PlainConfig();
  // This strip renumbers the reels: Protect is index 2 and Attack index 3, which is what the
  // literal triples below mean.
  config.Slots = {TypeSlot::LittleCoin, TypeSlot::BigCoin, TypeSlot::Protect, TypeSlot::Attack};
  config.DropCheat = {{TypeSlot::Raid}, 5};                                  // due, but raids are not on this strip
  config.SpecialDropCheats = {{{TypeSlot::Energy}, 40},                      // due, off the strip
                              {{TypeSlot::Protect, TypeSlot::Protect}, 40},  // due: fires
                              {{TypeSlot::Attack}, 40},                      // due, later in order
                              {{TypeSlot::Protect}, 40}};                    // not due, holds Protect
  SlotManager& slot = rig.Start(config);
  EXPECT_EQ(slot.TryGenerate(), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(rig.Record().CurNumberDrop, 1) << "any three of a kind resets the general counter";
  // The reset goes by symbol, not by which drop fired: entries 1 and 3 both hold Protect and go to
  // 1, although entry 3 stood at 2 and was not due. Entries 0 and 2 go from 50 to 51.
  EXPECT_EQ(rig.Record().CurNumberDrops, (std::vector<int>{51, 1, 51, 1}));
  // The next spin: the attack drop is still due.
  EXPECT_EQ(slot.TryGenerate(), (std::vector<int>{3, 3, 3}));
  // Attack stood at 51 against 40, so waiting behind Protect cost it nothing. Its own counter
  // returns to 1 and the other three each add one.
  EXPECT_EQ(rig.Record().CurNumberDrops, (std::vector<int>{52, 2, 1, 2}));
}

TEST(SlotDrops, RandomSpinsMoveTheCountersByTheirResult) {
  // Over many seeded spins of a two-symbol strip, triples come up by chance:
  // each resets the general counter and the special counters holding its
  // symbol; every other spin adds one to all.
  engine::Random::Seed(7);
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) {
    r.SetEnergy(1000);
    r.CurNumberDrops = {1, 1};
  });
  SlotConfig config = PlainConfig();
  config.Slots = {TypeSlot::LittleCoin, TypeSlot::Raid};
  // With 1000 as their number neither special drop can come due within 300 spins, so chance alone
  // moves these counters.
  config.SpecialDropCheats = {{{TypeSlot::Raid}, 1000}, {{TypeSlot::Attack}, 1000}};
  SlotManager& slot = rig.Start(config);
  int general = 1;
  std::vector<int> special = {1, 1};
  int triples = 0;
  for (int spin = 0; spin < 300; ++spin) {
    const std::vector<int> reels = slot.TryGenerate();
    ASSERT_EQ(reels.size(), 3u);
    for (int r : reels) ASSERT_TRUE(r == 0 || r == 1);
    if (reels[0] == reels[1] && reels[1] == reels[2]) {
      ++triples;
      general = 1;
      // Index 1 is Raid on this strip, the symbol of the first special drop; a triple of index 0
      // still counts as a miss for it. The second drop holds Attack, which is not on the strip, so
      // its counter grows on every spin.
      special[0] = reels[0] == 1 ? 1 : special[0] + 1;
      special[1] += 1;
    } else {
      ++general;
      ++special[0];
      ++special[1];
    }
    ASSERT_EQ(rig.Record().CurNumberDrop, general) << "spin " << spin;
    ASSERT_EQ(rig.Record().CurNumberDrops, special) << "spin " << spin;
  }
  // Three reels over two symbols give 2 of 8 combinations that match, so about 75 triples. The
  // wide bounds catch a skewed draw without depending on the exact sequence.
  EXPECT_GT(triples, 40);  // a quarter of 300 is expected
  EXPECT_LT(triples, 110);
  EXPECT_EQ(rig.Record().GlobalSpinsCount, 300);
}

TEST(SlotDrops, ADropWithoutSymbolsNeverFires) {
  SlotRig rig;
  SlotConfig config = PlainConfig();
  config.Slots = {TypeSlot::LittleCoin, TypeSlot::BigCoin};
  // Any counter has reached 0, so by count alone these drops would be due at once. The empty
  // symbol list has to rule them out, without an error, before a symbol is picked from it.
  config.DropCheat = {{}, 0};  // the code default: disabled
  config.SpecialDropCheats = {{{}, 0}};
  SlotManager& slot = rig.Start(config);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(slot.TryGenerate().size(), 3u);
  EXPECT_EQ(rig.capture.Count(Level::Error), 0u);
}

// Scripted reels take precedence over a due drop: the general counter is at 30 against 25, yet no
// raid triple appears. The spins still cost energy and still count in GlobalSpinsCount; only the
// drop counters stand still.
TEST(SlotTutorial, ScriptedReelsByStepAndCallLeaveTheDropCountersAlone) {
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) {
    r.CurNumberDrop = 30;  // the general drop is due
    r.CurNumberDrops = {4};
  });
  SlotConfig config = PlainConfig();
  config.DropCheat = {{TypeSlot::Raid}, 25};
  config.SpecialDropCheats = {{{TypeSlot::Raid}, 40}};
  SlotManager& slot = rig.Start(config);
  // As the tutorial's attack step scripts them: a little coin on one reel for
  // three calls, then three attacks.
  rig.tutor.active = true;
  rig.tutor.script = {{At(TypeSlot::LittleCoin), 3, 5},
                      {2, At(TypeSlot::LittleCoin), 1},
                      {4, 4, At(TypeSlot::LittleCoin)},
                      Triple(TypeSlot::Attack)};
  for (size_t call = 0; call < 3; ++call) {
    // Copied before the spin, because each call uses up the front entry and the next comparison
    // needs the following one.
    const std::vector<int> expected = rig.tutor.script.front();
    EXPECT_EQ(slot.TryGenerate(), expected);
    EXPECT_EQ(rig.tutor.calls, static_cast<int>(call) + 1);
  }
  EXPECT_EQ(slot.TryGenerate(), Triple(TypeSlot::Attack));
  EXPECT_EQ(rig.Record().CurNumberDrop, 30);
  EXPECT_EQ(rig.Record().CurNumberDrops, (std::vector<int>{4}));
  EXPECT_EQ(rig.Record().GlobalSpinsCount, 4);
  // Four spins at one energy each, from the starting 50.
  EXPECT_EQ(slot.GetEnergy(), 46);
  EXPECT_EQ(slot.TryGetPrize().TypePrize, TypePrize::Attack);
  EXPECT_FALSE(slot.IsPossibleWork()) << "the attack is under way";
  EXPECT_EQ(rig.StoredRecord().GlobalSpinsCount, 4);
}

// Unusable scripts fall back to the usual draw within the same call, so each costs one energy, not
// two: 50 goes to 47 over three calls. The raid drop, due on every spin because its counter
// restarts at 1, makes the fallback's result predictable.
TEST(SlotTutorial, AStepWithoutScriptGivesANormalSpinForTheEnergySpent) {
  SlotRig rig;
  SlotConfig config = PlainConfig();
  config.DropCheat = {{TypeSlot::Raid}, 1};  // due on every spin
  SlotManager& slot = rig.Start(config);
  rig.tutor.active = true;
  rig.tutor.script = {{}, {0, 1, 9}, {0, 1}};  // no script, an index off the strip, two reels
  for (int i = 0; i < 3; ++i) EXPECT_EQ(slot.TryGenerate(), Triple(TypeSlot::Raid)) << "call " << i;
  EXPECT_EQ(rig.tutor.calls, 3);
  EXPECT_EQ(slot.GetEnergy(), 47);
  EXPECT_EQ(rig.capture.Count(Level::Warning, "the tutorial gave no usable reels"), 3u);
}

// The refusal must come before any energy is taken and must leave no prize to collect. Two
// attempts log a single error, so repeated presses do not flood the log.
TEST(SlotSpins, AnEmptyStripRefusesSpinsWithOneErrorAndSpendsNothing) {
  SlotRig rig;
  SlotConfig config = PlainConfig();
  config.Slots.clear();
  SlotManager& slot = rig.Start(config);
  EXPECT_TRUE(slot.TryGenerate().empty());
  EXPECT_TRUE(slot.TryGenerate().empty());
  EXPECT_EQ(slot.TryGetPrize().TypePrize, TypePrize::None);
  EXPECT_EQ(slot.GetEnergy(), 50);
  EXPECT_EQ(rig.capture.Count(Level::Error, "SlotConfig.Slots is empty"), 1u);
  EXPECT_TRUE(rig.listener.prizes.empty());
}

TEST(SlotSpins, MapSpinsCountIsSetAndSaved) {
  SlotRig rig;
  SlotManager& slot = rig.Start();
  ASSERT_EQ(slot.TryGenerate().size(), 3u);
  ASSERT_EQ(slot.TryGenerate().size(), 3u);
  EXPECT_EQ(slot.MapSpinsCount(), 2);
  // Only the map's count goes back to 0; the global count keeps its 2. Both are read from the
  // stored record, so the setter has to save without a further spin.
  slot.SetMapSpinsCount(0);
  EXPECT_EQ(rig.StoredRecord().MapSpinsCount, 0);
  EXPECT_EQ(rig.StoredRecord().GlobalSpinsCount, 2);
}

// Adding one to INT_MAX is signed overflow, which is undefined in C++, so the counters have to
// saturate instead of wrapping to a negative value.
TEST(SlotSpins, StoredCountersAtTheIntLimitStayThere) {
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) {
    r.SetEnergy(10);
    r.GlobalSpinsCount = INT_MAX;
    r.MapSpinsCount = INT_MAX;
    r.CurNumberDrop = INT_MAX;
    r.CurNumberDrops = {INT_MAX};
  });
  SlotConfig config = PlainConfig();
  config.Slots = {TypeSlot::LittleCoin, TypeSlot::BigCoin};
  // Symbols off the strip: neither drop fires, so only the counting runs.
  config.DropCheat = {{TypeSlot::Raid}, 5};
  config.SpecialDropCheats = {{{TypeSlot::Attack}, 5}};
  SlotManager& slot = rig.Start(config);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(slot.TryGenerate().size(), 3u);
  EXPECT_EQ(slot.GlobalSpinsCount(), INT_MAX);
  EXPECT_EQ(slot.MapSpinsCount(), INT_MAX);
  // Attack is off the strip, so no chance triple can reset this counter and it must stay exactly
  // at the limit.
  EXPECT_EQ(rig.Record().CurNumberDrops, (std::vector<int>{INT_MAX}));
  // The general counter restarts at 1 on any chance triple, so only a lower bound holds here; a
  // wrapped value would be negative and fail it.
  EXPECT_GE(rig.Record().CurNumberDrop, 1);
}

}  // namespace
}  // namespace slot_test
