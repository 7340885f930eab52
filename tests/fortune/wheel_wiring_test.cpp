// The wheel inside the game's own composition root: slot 14 ticks with the
// root, reads the designers' table and pays through the wallet.

#include <gtest/gtest.h>

#include <string>

#include "core/event_manager.h"
#include "root/game_root.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/time_events.h"
#include "fortune/wheel_fortune_manager.h"
#include "support/game_rig.h"
#include "time/configs.h"

namespace Tavrix::WheelFortune {
namespace {

// Spins the wheel once inside a full GameRoot and checks the payment, the time events and the
// dumped cooldown. The test drives the frames itself: one ticks the root and then updates the
// scheduler, half a second at a time. The Countdown listener counts the time events over those
// same frames.
struct Countdown {
  int frames = 0;
  void OnTime() { ++frames; }
};

TEST(WheelWiring, GameRootTicksTheWheelAndItPaysTheDesignersPrizes) {
  test_support::GameRig rig;
  Countdown countdown;
  {
    GameRoot& root = rig.StartRoot();
    Container& c = root.GetContainer();
    c.Resolve<EventManager>().Subscribe<Events::WheelFortuneTimeUpdateEvent>(&countdown, &Countdown::OnTime);
    engine::FixedStepDriver driver{rig.time, 0.5, [&] {
                                     root.Tick();
                                     rig.scheduler.Update();
                                   }};

    auto& wheel = c.Resolve<WheelFortuneManager>();
    auto& wallet = c.Resolve<EconomyManager>();
    EXPECT_EQ(wheel.GetFortunePrizeCoins(), c.Resolve<WheelFortuneConfig>().FortunePrizes.CountCoins);
    const int before = wallet.SoftMoney();
    const int index = wheel.TryUseFree();
    // Stops the test on a negative index, which the cast to size_t below would turn into a huge
    // subscript.
    ASSERT_GE(index, 0);
    driver.RunFrames(6);  // the wheel turns for three seconds
    wheel.TryGetPrize();
    EXPECT_EQ(wallet.SoftMoney(), before + wheel.GetFortunePrizeCoins()[static_cast<size_t>(index)]);
    EXPECT_EQ(countdown.frames, 6);
    // Six frames of 0.5 s take 3 s off a cooldown of 14400 s (four hours), which leaves 14397.
    EXPECT_DOUBLE_EQ(rig.dump.Snapshot().at("WheelFortuneManager").at("CooldownLeft").get<double>(), 14400.0 - 3.0);
  }
}

}  // namespace
}  // namespace Tavrix::WheelFortune
