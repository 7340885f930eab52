// One reel on a bare scene: the cells of a strip, the sharp and the slowing
// stop, the early stop.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/rand_utils.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene_rig.h"
#include "engine/ui/image.h"
#include "views/slot/slot.h"
#include "views/slot/slots_drum.h"
#include "slot/sprites_setting.h"

namespace {

using Tavrix::TypeSlot;
using Tavrix::Slot::Slot;
using Tavrix::Slot::SlotsDrum;

struct ReelRig : engine::scene_test::SceneRig {
  ReelRig() {
    engine::Random::Seed(5);
    scene.Build([&] {
      engine::Node& strip = scene.CreateNode("strip");
      drum = &strip.AddComponent<SlotsDrum>();
      drum->MinPoint = &strip.AddChild("min");
      drum->MaxPoint = &strip.AddChild("max");
      engine::Node& cell = strip.AddChild("cell_0");
      auto& slot = cell.AddComponent<Slot>();
      slot.Icon = &cell.AddComponent<engine::Image>();
      slot.SetSpritesSetting(&sprites);
      drum->Slots.push_back(&slot);
      drum->OnComplete = [this] { ++completes; };
    });
  }
  float Height(int index) const { return drum->Slots[static_cast<size_t>(index)]->GetNode().LocalPosition().y; }
  // Runs frames of `dt` until the reel stops; the frames run.
  int RunUntilStopped(double dt, int limit = 2000) {
    engine::FixedStepDriver step(time, dt, [this] { Frame(); });
    int frames = 0;
    while (drum->IsActive() && frames < limit) {
      step.RunFrames(1);
      ++frames;
    }
    return frames;
  }

  Tavrix::Slot::SpritesSetting sprites;
  SlotsDrum* drum = nullptr;
  int completes = 0;
};

std::vector<TypeSlot> Strip(size_t n) {
  const TypeSlot symbols[] = {TypeSlot::LittleCoin, TypeSlot::BigCoin, TypeSlot::Energy,
                              TypeSlot::Protect,    TypeSlot::Attack,  TypeSlot::Raid};
  std::vector<TypeSlot> out;
  for (size_t i = 0; i < n; ++i) out.push_back(symbols[i % 6]);
  return out;
}

TEST(SlotsDrum, InitGrowsTheReelAndPlacesCellsOnTheGridWithOneOnTheLine) {
  ReelRig rig;
  rig.drum->Init(Strip(12));
  ASSERT_EQ(rig.drum->Slots.size(), 12u);
  EXPECT_EQ(rig.drum->Slots[7]->Type(), TypeSlot::BigCoin);
  EXPECT_EQ(rig.drum->Slots[7]->Icon->Picture(), "slot_symbol_big_coin");
  EXPECT_NE(rig.drum->Slots[7]->Icon, rig.drum->Slots[0]->Icon);  // each copy its own icon
  const float min = rig.drum->MinPoint->LocalPosition().y, max = rig.drum->MaxPoint->LocalPosition().y;
  EXPECT_FLOAT_EQ(max - min, 12 * 170.0f);
  const int onLine = rig.drum->IndexOnLine();
  EXPECT_FLOAT_EQ(rig.Height(onLine), 0);
  for (int i = 0; i < 12; ++i) {
    // Strip order runs downward: entry i + 1 one cell below entry i, wrapped.
    float expected = -170.0f * static_cast<float>(i - onLine);
    if (expected < min) expected += max - min;
    if (expected > max) expected -= max - min;
    EXPECT_FLOAT_EQ(rig.Height(i), expected) << "cell " << i;
  }
}

TEST(SlotsDrum, UnknownSymbolIsLoggedAndKeepsThePicture) {
  ReelRig rig;
  engine::log::Capture capture;
  Slot& cell = *rig.drum->Slots[0];
  cell.Init(TypeSlot::Raid);
  cell.Init(static_cast<TypeSlot>(42));
  cell.Init(TypeSlot::None);
  EXPECT_EQ(cell.Icon->Picture(), "slot_symbol_raid");
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "Type 42 isn't support!!!"), 1);
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "Type None isn't support!!!"), 1);
}

TEST(SlotsDrum, SharpReelStopsOnTheFirstFramePastItsPlanWithTheTargetAbove) {
  ReelRig rig;
  rig.drum->Init(Strip(16));
  rig.drum->StartAnim(1.3f, 9, true);
  const int frames = rig.RunUntilStopped(1.0 / 60);
  EXPECT_FALSE(rig.drum->IsActive());
  EXPECT_EQ(rig.completes, 1);
  EXPECT_FLOAT_EQ(rig.Height(9), 0);
  EXPECT_EQ(rig.drum->IndexOnLine(), 9);
  // Past the plan, at most one turn of the strip later (16 cells at full speed).
  EXPECT_GT(frames, 78);
  EXPECT_LE(frames, 78 + static_cast<int>(16 * 170 / (6000 / 60.0)) + 1);
  rig.RunUntilStopped(1.0 / 60, 30);
  EXPECT_EQ(rig.completes, 1);  // once per stop
}

TEST(SlotsDrum, SharpReelWithTheTargetBelowTheLineTurnsOnUntilItIsAbove) {
  ReelRig rig;
  rig.drum->Init(Strip(16));
  // The target one cell below the line and a plan that is over at once: the
  // target must go down to the bottom bound and wrap round to the top first.
  const int target = (rig.drum->IndexOnLine() + 1) % 16;
  ASSERT_FLOAT_EQ(rig.Height(target), -170);
  rig.drum->StartAnim(0.001f, target, true);
  rig.RunUntilStopped(1.0 / 60);
  const float toWrap = (16 * 170 / 2.0f - 170) / SlotsDrum::BASE_SPEED;
  EXPECT_GT(rig.drum->RunTime(), toWrap);
  EXPECT_LT(rig.drum->RunTime(), toWrap + 2 / 60.0f);
  EXPECT_EQ(rig.drum->IndexOnLine(), target);
  EXPECT_EQ(rig.completes, 1);
}

TEST(SlotsDrum, SlowingReelLosesSpeedInItsLastTenthAndStopsOnTheLineAtAnyFrameRate) {
  for (double dt : {1.0 / 60, 1.0 / 50, 1.0 / 24}) {
    ReelRig rig;
    rig.drum->Init(Strip(16));
    rig.drum->StartAnim(1.7f, 5, false);
    engine::FixedStepDriver step(rig.time, dt, [&] { rig.Frame(); });
    step.RunSeconds(1.5);  // before the last tenth: full speed
    EXPECT_FLOAT_EQ(rig.drum->Speed(), SlotsDrum::BASE_SPEED) << dt;
    const int frames = rig.RunUntilStopped(dt);
    EXPECT_EQ(rig.completes, 1) << dt;
    EXPECT_EQ(rig.drum->IndexOnLine(), 5) << dt;
    EXPECT_LT(rig.drum->Speed(), SlotsDrum::BASE_SPEED) << dt;
    EXPECT_GE(rig.drum->Speed(), 0.05f * SlotsDrum::BASE_SPEED * 0.97f) << dt;
    // It ends within a few turns of the strip, not after many laps.
    EXPECT_LT(frames * dt, 1.5) << dt;
  }
}

TEST(SlotsDrum, ForceStopMovesThePlanUnlessTheReelIsAlreadyFurtherPastIt) {
  struct Case {
    float past;  // seconds the reel has run beyond its plan
    bool moved;
  };
  for (const Case c : {Case{0.05f, true}, Case{0.5f, false}}) {
    ReelRig rig;
    rig.drum->Init(Strip(16));
    // Run time 0 with a plan `past` seconds ago.
    rig.drum->StartAnim(-c.past, 4, true);
    EXPECT_EQ(rig.drum->ForceStop(0.1f), c.moved) << c.past;
    EXPECT_FLOAT_EQ(rig.drum->Duration(), c.moved ? 0.1f : -c.past) << c.past;
  }
  // A moved plan holds the reel until 0.1 s from the call.
  ReelRig rig;
  rig.drum->Init(Strip(16));
  rig.drum->StartAnim(-0.05f, 4, true);
  rig.drum->ForceStop(0.1f);
  rig.RunUntilStopped(1.0 / 60);
  EXPECT_GT(rig.drum->RunTime(), 0.1f);
  EXPECT_EQ(rig.drum->IndexOnLine(), 4);
}

}  // namespace
