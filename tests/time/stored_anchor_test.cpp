// A stored clock anchor is trusted only inside the window an online answer
// gets: one from a damaged or edited save is refused with a line, and the
// clock falls back to the next source.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/base/log.h"
#include "engine/time/date_time.h"
#include "support/game_rig.h"
#include "time/configs.h"
#include "time/time_manager.h"

namespace Tavrix::TimeUtils {
namespace {

using engine::DateTime;
using engine::log::Level;

struct AnchorCase {
  const char* name;
  DateTime (*anchor)();  // called in the test: the window is known only then
  bool used;  // the clock follows the anchor (else the device clock)
};

class StoredAnchor : public testing::TestWithParam<AnchorCase> {};

TEST_P(StoredAnchor, OnlyAnAnchorInsideTheTrustedWindowSetsTheClock) {
  const AnchorCase& c = GetParam();
  const DateTime anchor = c.anchor();
  test_support::GameRig rig;  // no time services: the boot clock answers first
  constexpr double kBootAtAnchor = 400.0;
  nlohmann::json record;
  record["GetDateTimeDatas"]["TimeSystemUnasleep"] = {{"DateTime", anchor.ToIsoString()},
                                                      {"Unasleep", kBootAtAnchor}};
  nlohmann::json container;
  container["SaveDatas"]["DateTimeSaveData"] = record.dump(2);
  rig.store.SetString("SaveDatas", container.dump(2));

  auto& time = rig.StartRoot().GetContainer().Resolve<TimeManager>();
  ASSERT_TRUE(time.IsTimeValidate());
  const DateTime expected =
      c.used ? anchor.AddSeconds(rig.clock.SecondsSinceBoot() - kBootAtAnchor) : rig.clock.UtcNow();
  EXPECT_EQ(time.GetDateTime(), expected) << c.name;
  EXPECT_FALSE(time.IsTimeOnline());
  EXPECT_EQ(rig.log.Count(Level::Error, "TimeManager: the stored anchor"), c.used ? 0u : 1u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, StoredAnchor,
    testing::Values(
        AnchorCase{"FarFuture", [] { return DateTime::FromCivil(9999, 12, 31, 0, 0, 0, 0, engine::DateTimeKind::Utc); },
                   false},
        AnchorCase{"PastTheWindow", [] { return Configs::LatestTrustedTime().AddSeconds(1); }, false},
        AnchorCase{"BeforeTheBuild", [] { return Configs::BuildDate.AddSeconds(-86400); }, false},
        AnchorCase{"InsideTheWindow", [] { return Configs::BuildDate.AddSeconds(10 * 86400); }, true}),
    [](const testing::TestParamInfo<AnchorCase>& param) { return param.param.name; });

}  // namespace
}  // namespace Tavrix::TimeUtils
