// A stored last spin ahead of the trusted now would lock the wheel until
// that date: the cooldown starts now instead, with a line.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/base/log.h"
#include "fortune/wheel_fortune_config.h"
#include "fortune/wheel_fortune_manager.h"
#include "support/game_rig.h"

namespace Tavrix::WheelFortune {
namespace {

using engine::log::Level;

struct SpinCase {
  const char* name;
  double aheadSeconds;  // the stored last spin, relative to the trusted now
  bool mended;
};

class WheelFutureSpin : public testing::TestWithParam<SpinCase> {};

TEST_P(WheelFutureSpin, AStoredSpinAheadOfNowStartsTheCooldownNow) {
  const SpinCase& c = GetParam();
  test_support::GameRig rig;  // no time services: the device clock is trusted
  nlohmann::json record = {{"DayLastSpin", rig.clock.UtcNow().AddSeconds(c.aheadSeconds).ToIsoString()}};
  nlohmann::json container;
  container["SaveDatas"]["WheelFortuneSaveData"] = record.dump(2);
  rig.store.SetString("SaveDatas", container.dump(2));

  auto& root = rig.StartRoot();
  rig.Run(2.0);
  const auto& wheel = root.GetContainer().Resolve<WheelFortuneManager>();
  const double cooldown = root.GetContainer().Resolve<WheelFortuneConfig>().TimeUpdate;
  EXPECT_TRUE(wheel.IsUsedFortune()) << c.name;
  if (c.mended) {
    EXPECT_LE(wheel.CooldownLeft(), cooldown) << c.name;
    EXPECT_GT(wheel.CooldownLeft(), cooldown - 10) << c.name;
  } else {
    EXPECT_NEAR(wheel.CooldownLeft(), cooldown + c.aheadSeconds - 2.0, 1.0) << c.name;
  }
  EXPECT_EQ(rig.log.Count(Level::Warning, "the stored last spin"), c.mended ? 1u : 0u) << c.name;
}

constexpr double kYear = 365.0 * 86400.0;

INSTANTIATE_TEST_SUITE_P(Spins, WheelFutureSpin,
                         testing::Values(SpinCase{"NineteenYearsAhead", 19 * kYear, true},
                                         SpinCase{"OneHourAhead", 3600.0, true},
                                         SpinCase{"OneHourAgo", -3600.0, false}),
                         [](const testing::TestParamInfo<SpinCase>& param) { return param.param.name; });

}  // namespace
}  // namespace Tavrix::WheelFortune
