// The trusted clock inside the composition root: its slot, its collaborators
// from the container, its state dump, and its anchor across two runs over
// one persistent store.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "root/game_root.h"
#include "core/save_manager.h"
#include "core/type_key.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "support/game_rig.h"
#include "support/loopback_http_server.h"
#include "time/configs.h"
#include "time/time_manager.h"
#include "time_rig.h"

namespace time_test {
namespace {

using engine::log::Level;
using Tavrix::GameRoot;
using Tavrix::GameSettingsInstaller;
using Tavrix::TypeKey;

// One run of the game over `store`, with the device clock `clock`.
class GameRun {
 public:
  // Store and device clock are handed over as bare pointers, so both must outlive the run. They
  // are set before StartRoot, which starts the game on them.
  GameRun(engine::IKeyValueStore& store, engine::FakeClock& clock) {
    _rig.services.store = &store;
    _rig.services.clock = &clock;
    _rig.StartRoot(GameSettingsInstaller{});
  }

  TimeManager& Clock() { return Root().GetContainer().Resolve<TimeManager>(); }
  GameRoot& Root() { return *_rig.root; }
  engine::StateDump& Dump() { return _rig.dump; }

  // Returns true without running a frame when the time is already valid. The 15 seconds are real
  // time, so a missing answer ends in false instead of a hang.
  bool RunUntilValid() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!Clock().IsTimeValidate()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // While a request is open, the wait gives the socket up to 10 ms of real time before the
      // next frame. Without it the loop would race through virtual frames faster than the server
      // can answer.
      if (_rig.http.ActiveCount() > 0) _rig.http.WaitForActivity(std::chrono::milliseconds(10));
      _rig.Frames(1);
    }
    return true;
  }

 private:
  test_support::GameRig _rig{{.keepTimeServers = true}};
};

class TimeManagerWiringTest : public ::testing::Test {
 protected:
  // Configs is shared by the whole test program. Resetting in the destructor also covers a test
  // that an ASSERT ended early.
  ~TimeManagerWiringTest() override { Tavrix::Configs::ResetToDefaults(); }

  engine::log::Capture log;
  engine::MemoryKeyValueStore store;
  // The last value is the unasleep reading in seconds, which the anchor stores beside the date.
  // Driven frames do not move this clock.
  engine::FakeClock clock{Utc(2026, 3, 10, 12, 0, 0), 0, 5000.0};
};

TEST_F(TimeManagerWiringTest, TakesTheSixthSlotAndDumpsItsState) {
  TimeService service;
  service.Answer(200, R"({"utc_datetime":"2026-05-01T10:20:30Z"})");
  // The address and build date must be in place before GameRun is constructed, because its
  // constructor already starts the game.
  Tavrix::Configs::UrlTimeServer = {service.Url()};
  Tavrix::Configs::BuildDate = engine::DateTime::FromCivil(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);

  GameRun run(store, clock);
  const auto order = run.Root().Managers().Order();
  const auto position = [&](TypeKey key) { return std::find(order.begin(), order.end(), key) - order.begin(); };
  EXPECT_EQ(position(TypeKey::Of<TimeManager>()), position(TypeKey::Of<Tavrix::SaveManager>()) + 1);
  EXPECT_LT(position(TypeKey::Of<TimeManager>()), position(TypeKey::Of<Tavrix::EconomyManager>()));

  // No frame has run yet, so the dump still shows the device clock's date and both flags are
  // false.
  EXPECT_EQ(run.Dump().Snapshot()["TimeManager"].dump(),
            R"({"IsTimeValidate":false,"IsTimeOnline":false,"DateTime":"2026-03-10T12:00:00Z"})");
  ASSERT_TRUE(run.RunUntilValid());
  EXPECT_EQ(run.Dump().Snapshot()["TimeManager"].dump(),
            R"({"IsTimeValidate":true,"IsTimeOnline":true,"DateTime":"2026-05-01T10:20:30Z"})");
  EXPECT_EQ(log.Count(Level::Error), 0u);
}

TEST_F(TimeManagerWiringTest, TheAnchorOfAnOnlineRunCarriesTheNextOfflineRun) {
  {
    // The block ends the online run and its server before the next run starts. Store, clock and
    // log belong to the fixture and carry over.
    TimeService service;
    service.Answer(200, R"({"utc_datetime":"2026-05-01T10:20:30Z"})");
    Tavrix::Configs::UrlTimeServer = {service.Url()};
    Tavrix::Configs::BuildDate = engine::DateTime::FromCivil(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    GameRun online(store, clock);
    ASSERT_TRUE(online.RunUntilValid());
    ASSERT_TRUE(online.Clock().IsTimeOnline());
  }
  const auto saved = store.GetString("SaveDatas");
  ASSERT_TRUE(saved.has_value());
  // The record is JSON text held as a string inside other JSON, so its quotes and line breaks
  // appear as backslash sequences, which the raw literal matches character for character.
  EXPECT_NE(
      saved->find(
          R"(\"TimeSystemUnasleep\": {\n      \"DateTime\": \"2026-05-01T10:20:30Z\",\n      \"Unasleep\": 5000.0)"),
      std::string::npos)
      << *saved;

  // Ten minutes later, without network, the device clock moved a week ahead.
  clock.Advance(600);
  clock.AdvanceDeviceClock(7 * 86'400);
  test_support::RefusingPort refused;
  Tavrix::Configs::UrlTimeServer = {refused.Url("/api/timezone/Etc/UTC")};
  // The same build: its window holds the anchor.
  Tavrix::Configs::BuildDate = engine::DateTime::FromCivil(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  GameRun offline(store, clock);
  ASSERT_TRUE(offline.RunUntilValid());
  EXPECT_FALSE(offline.Clock().IsTimeOnline());
  // Unasleep went from 5000 to 5600, so 600 seconds are added to the anchor: 10:20:30 becomes
  // 10:30:30. The week added to the device clock leaves no trace.
  EXPECT_EQ(offline.Clock().GetDateTime(), Utc(2026, 5, 1, 10, 30, 30));
  // The anchor stays as the online run left it (other records, such as the
  // tutorial's, may have been saved meanwhile).
  EXPECT_NE(
      store.GetString("SaveDatas")
          ->find(
              R"(\"TimeSystemUnasleep\": {\n      \"DateTime\": \"2026-05-01T10:20:30Z\",\n      \"Unasleep\": 5000.0)"),
      std::string::npos);
  // The capture spans both runs, and the single refused address accounts for all three errors.
  EXPECT_EQ(log.Count(Level::Error, "TimeOnline: Error download:"), 3u);
}

}  // namespace
}  // namespace time_test
