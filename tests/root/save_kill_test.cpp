// Crash safety of the saved progress: the game's rules spin over the on-disk
// store in a child process, saving several times a spin, and the child is
// killed with SIGKILL at a random moment. After every kill the store must be
// sound, both containers must parse, and no counter may go backwards.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/event_manager.h"
#include "root/game_root.h"
#include "root/game_settings_installer.h"
#include "core/save_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/net/http_client.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/raid_events.h"
#include "slot/slot_manager.h"
#include "support/game_rig.h"
#include "support/temp_dir.h"
#include "time/configs.h"

namespace {

// The child: the game started offline over DIR/prefs.db, spinning until it
// is killed. Energy is topped up by more than a spin costs, so the saved
// energy, like the coins and the spin count, only ever grows.
[[noreturn]] void SpinUntilKilled(const std::filesystem::path& dir, int seed, int ready_fd) {
  engine::log::Capture quiet;
  engine::Random::Seed(static_cast<uint64_t>(seed));
  test_support::GameRig rig;
  if (!rig.UseStoreFile(dir / "prefs.db")) _exit(3);
  rig.clock.SetSecondsSinceBoot(-1);
  auto& container = rig.StartRoot().GetContainer();
  auto& slot = container.Resolve<Tavrix::Slot::SlotManager>();
  auto& events = container.Resolve<Tavrix::EventManager>();
  container.Resolve<Tavrix::SaveManager>().ForceSave();  // as the game's first start does
  const char byte = 'r';
  if (write(ready_fd, &byte, 1) != 1) _exit(4);
  for (;;) {
    slot.AddEnergy(4);
    if (slot.TryGenerate().empty()) {
      // An attack or a raid the last run won before it was killed is offered
      // first; the mini-game ends at once here too.
      const auto state = slot.DumpState();
      if (state["IsAttackActive"] == true) events.Send(Tavrix::Events::EndAttackEvent{});
      if (state["IsRaidActive"] == true) events.Send(Tavrix::Events::EndRaidEvent{});
      if (slot.TryGenerate().empty()) _exit(5);
    }
    const Tavrix::Prize prize = slot.TryGetPrize();
    if (prize.TypePrize == Tavrix::TypePrize::Attack) events.Send(Tavrix::Events::EndAttackEvent{});
    if (prize.TypePrize == Tavrix::TypePrize::Raid) events.Send(Tavrix::Events::EndRaidEvent{});
  }
}

struct Progress {
  int64_t coins = 0, energy = 0, stars = 0, spins = 0;
};

// Reads the store as the next start would; fails the test on any damage.
std::optional<Progress> ReadStore(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
    return std::nullopt;
  }
  const auto text = [&](const char* sql, const char* key) -> std::optional<std::string> {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
      if (key) sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_TEXT) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      }
    }
    sqlite3_finalize(statement);
    return result;
  };
  const auto check = text("PRAGMA integrity_check", nullptr);
  const auto saves = text("SELECT value FROM prefs WHERE key = ?1", "SaveDatas");
  const auto local = text("SELECT value FROM prefs WHERE key = ?1", "LocalSaveDatas");
  sqlite3_close(db);
  EXPECT_EQ(check, "ok");
  if (!saves || !local) {
    ADD_FAILURE() << "a container is missing";
    return std::nullopt;
  }
  Progress progress;
  try {
    const auto records = nlohmann::ordered_json::parse(*saves).at("SaveDatas");
    const auto local_records = nlohmann::ordered_json::parse(*local).at("SaveDatas");
    for (const auto& [name, record] : local_records.items()) {
      EXPECT_TRUE(nlohmann::ordered_json::accept(record.get<std::string>())) << name;
    }
    const auto economy = nlohmann::ordered_json::parse(records.at("EconomySaveData").get<std::string>());
    const auto slot = nlohmann::ordered_json::parse(records.at("SlotSaveData").get<std::string>());
    for (const auto& [name, record] : records.items()) {
      EXPECT_TRUE(nlohmann::ordered_json::accept(record.get<std::string>())) << name;
    }
    progress.coins = economy.at("_softMoney").get<int64_t>();
    progress.stars = economy.at("Stars").get<int64_t>();
    progress.energy = slot.at("_energy").get<int64_t>();
    progress.spins = slot.at("GlobalSpinsCount").get<int64_t>();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "a container does not parse: " << e.what();
    return std::nullopt;
  }
  return progress;
}

TEST(SaveKill, ProgressSurvivesTwentyKillsAtRandomMoments) {
  test_support::TempDir dir;
  std::mt19937 random(20261225);
  Progress last;
  constexpr int kRuns = 20;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      SpinUntilKilled(dir.Path(), run + 1, ready[1]);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (started) {
      // Somewhere within the next tens of saves, never at a chosen point.
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 60000)(random)));
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "the child stopped before spinning, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    const std::optional<Progress> now = ReadStore(dir.Path() / "prefs.db");
    ASSERT_TRUE(now);
    EXPECT_GE(now->coins, last.coins);
    EXPECT_GE(now->energy, last.energy);
    EXPECT_GE(now->stars, last.stars);
    EXPECT_GE(now->spins, last.spins);
    last = *now;
  }
  EXPECT_GT(last.spins, 0) << "no spin was ever saved";
}

}  // namespace
