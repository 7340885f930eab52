/*
 * Drives the lock manager through the shared rig and records what it announces. A watcher
 * subscribed to both lock events writes one journal line per event, adding what IsLocked answered
 * at that moment, so the tests check the state change and its announcement together. They cover
 * counted takes per type key, keys that do not affect each other, and the exception for an unlock
 * without a take.
 */
#include "core/lock_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lock_events.h"
#include "core_rig.h"

namespace Tavrix {
namespace {

struct PopupLock {};
struct SpinLock {};

// Notes every lock event together with what IsLocked said during it.
struct LockWatcher {
  LockManager& locks;
  std::vector<std::string> journal;

  void OnLocked(const Events::Locked& e) {
    journal.push_back("locked " + e.Type.FullName() + (locks.IsLocked(e.Type) ? " (held)" : " (free)"));
  }
  void OnUnlocked(const Events::Unlocked& e) {
    journal.push_back("unlocked " + e.Type.FullName() + (locks.IsLocked(e.Type) ? " (held)" : " (free)"));
  }
};

class LockManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.events.Subscribe<Events::Locked>(&watcher, &LockWatcher::OnLocked);
    rig.events.Subscribe<Events::Unlocked>(&watcher, &LockWatcher::OnUnlocked);
  }

  core_test::CoreRig rig;
  // Declared after rig because it binds a reference to rig.locks; in the other order the reference
  // would be taken from a member not yet constructed.
  LockWatcher watcher{rig.locks, {}};
};

TEST_F(LockManagerTest, CountsTakesAndAnnouncesOnlyTheFirstAndTheLast) {
  const std::string name = TypeKey::Of<PopupLock>().FullName();
  EXPECT_FALSE(rig.locks.HasLock());
  rig.locks.Lock<PopupLock>();
  rig.locks.Lock(TypeKey::Of<PopupLock>());
  // The template form and the TypeKey form share one count, so the second take raises it without
  // an event.
  EXPECT_EQ(watcher.journal, (std::vector<std::string>{"locked " + name + " (held)"}));
  rig.locks.Unlock<PopupLock>();
  EXPECT_TRUE(rig.locks.IsLocked<PopupLock>());
  EXPECT_EQ(watcher.journal.size(), 1u);
  rig.locks.Unlock<PopupLock>();
  EXPECT_FALSE(rig.locks.IsLocked<PopupLock>());
  EXPECT_FALSE(rig.locks.HasLock());
  EXPECT_EQ(watcher.journal, (std::vector<std::string>{"locked " + name + " (held)", "unlocked " + name + " (free)"}));
  // Taken again after the release: announced again.
  rig.locks.Lock<PopupLock>();
  EXPECT_EQ(watcher.journal.size(), 3u);
}

TEST_F(LockManagerTest, KeysAreIndependent) {
  rig.locks.Lock<PopupLock>();
  EXPECT_FALSE(rig.locks.IsLocked<SpinLock>());
  rig.locks.Lock<SpinLock>();
  rig.locks.Unlock<PopupLock>();
  EXPECT_TRUE(rig.locks.HasLock());
  EXPECT_TRUE(rig.locks.IsLocked<SpinLock>());
}

TEST_F(LockManagerTest, UnlockWithoutLockThrowsWithTheFullTypeName) {
  rig.locks.Lock<SpinLock>();
  try {
    rig.locks.Unlock<PopupLock>();
    FAIL() << "no error";
  } catch (const ArgumentException& e) {
    EXPECT_EQ(std::string(e.what()), "No lock for type Tavrix::(anonymous namespace)::PopupLock");
  }
  EXPECT_TRUE(rig.locks.IsLocked<SpinLock>());
  // The one entry is the SpinLock take; the failed unlock announced nothing.
  EXPECT_EQ(watcher.journal.size(), 1u);
}

}  // namespace
}  // namespace Tavrix
