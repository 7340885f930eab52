// Sheets sent gzipped, as spreadsheet services send them, are inflated off
// the frame thread and read as before; an answer that inflates past the body
// limit (a gzip bomb) or ends early is refused like any failed request, and
// the values in force stay. Played through the composition root against a
// loopback spreadsheet service, with frames of virtual time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/data/json_record.h"
#include "loader_rig.h"
#include "slot/slot_config.h"
#include "support/compressed.h"
#include "support/game_rig.h"
#include "support/http_wait.h"

namespace Tavrix::Config {
namespace {

using engine::log::Level;

const std::string kSlotSheet = "id,Type_slot,Count_slots,Type_Prize,Reward\n1,BigCoin,3,Coin,777\n,,,,888\n";
const std::string kSlotGiveUp = "Cant load online configs, use offline configs for Slot";

std::vector<int32_t> BigCoinRewards(Container& container) {
  const auto& prizes = container.Resolve<Slot::SlotConfig>().Prizes;
  const auto found = std::find_if(prizes.begin(), prizes.end(), [](const Slot::PrizeSlot& p) {
    return p.TypeSlot == TypeSlot::BigCoin && p.CountSlots == 3 && p.TypePrize == TypePrize::Coin;
  });
  return found == prizes.end() ? std::vector<int32_t>{} : found->Rewards;
}

// Frames until `done` holds (waits on the network bounded by wall time).
bool RunUntil(test_support::GameRig& rig, const std::function<bool()>& done) {
  return test_support::PollUntil(
      rig.http,
      [&] {
        rig.Frames(1);
        return done();
      },
      30.0);
}

TEST(CompressedSheets, AGzippedSheetIsReadAndApplied) {
  loader_test::SheetService service;
  service.Script("Slots", {loader_test::GzippedCsv(kSlotSheet)});
  test_support::GameRig rig;
  rig.sheets.ServiceBase = service.Base();
  rig.sheets.DocumentId = "local";
  Container& container = rig.StartRoot().GetContainer();
  ASSERT_NE(BigCoinRewards(container), (std::vector<int32_t>{777, 888}));

  ASSERT_TRUE(RunUntil(rig, [&] { return BigCoinRewards(container) == std::vector<int32_t>{777, 888}; }));
  EXPECT_EQ(rig.log.Count(Level::Error, "sheet=Slots, "), 0u);
  EXPECT_EQ(service.Requests("Slots"), 1);
}

struct RefusedCase {
  const char* name;
  std::string body;  // gzip bytes
  std::string error;
};

class CompressedSheetRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(CompressedSheetRefused, CountsAsAFailedRequestAndKeepsTheValuesInForce) {
  const RefusedCase& c = GetParam();
  loader_test::SheetService service;
  loader_test::Answer answer{200, c.body, "application/octet-stream"};
  answer.Encoding = "gzip";
  service.Script("Slots", {answer});
  test_support::GameRig rig;
  rig.sheets.ServiceBase = service.Base();
  rig.sheets.DocumentId = "local";
  Container& container = rig.StartRoot().GetContainer();
  const std::string before = engine::json::ToText(container.Resolve<Slot::SlotConfig>());

  // Every start is refused the same way, then the kind gives up once.
  ASSERT_TRUE(RunUntil(rig, [&] { return rig.log.Contains(Level::Error, kSlotGiveUp); })) << c.name;
  EXPECT_EQ(rig.log.Count(Level::Error, "sheet=Slots, " + c.error + "]"), 5u) << c.name;
  EXPECT_EQ(service.Requests("Slots"), 5);
  EXPECT_EQ(engine::json::ToText(container.Resolve<Slot::SlotConfig>()), before);
  EXPECT_EQ(rig.dump.Snapshot()["ConfigLoader"]["Slots"]["Errors"], 5);
}

std::string Truncated(std::string gzip) {
  gzip.resize(gzip.size() / 2);
  return gzip;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CompressedSheetRefused,
    testing::Values(
        // 5 MiB of text in about 5 KB: refused once 4 MiB are inflated.
        RefusedCase{"Bomb", test_support::Compressed(kSlotSheet + std::string(size_t{5} << 20, '0')),
                    "Response body larger than the limit of 4194304 bytes"},
        RefusedCase{"EndsEarly", Truncated(test_support::Compressed(kSlotSheet)),
                    "The gzip body ends before its data does"}),
    [](const testing::TestParamInfo<RefusedCase>& param) { return param.param.name; });

}  // namespace
}  // namespace Tavrix::Config
