#pragma once
// Crash tests over every write of one operation: for K = 1, 2, ... a child
// process runs the operation over its own copy of a saved store and is
// killed just before its K-th file write (see kill_at_write_vfs.h), until a
// child ends the operation with fewer writes. The parent checks the store
// each child left, as the next start would read it.
//
//   int kills = test_support::RunAtEveryKillPoint(seed, work,
//       [](const std::filesystem::path& store, int k) { ...open, ArmKillAtWrite(k), act, _exit(0)... },
//       [&](const std::filesystem::path& store, bool completed) { ...restart and EXPECT... });

#include <filesystem>
#include <functional>

namespace test_support {

// `child(folder, k)` runs in the child with the counting file system
// installed: it opens folder/prefs.db, calls ArmKillAtWrite(k) right before
// the operation and _exit(0) after it (any other exit fails the test).
// `check(folder, completed)` runs in the parent after each child, completed
// being whether the operation ended (the last K). Copies seed/prefs.db (and
// its write-ahead log) into work/run<K>; returns the number of kills, 0 when
// the operation wrote nothing (the test should fail then).
int RunAtEveryKillPoint(const std::filesystem::path& seed, const std::filesystem::path& work,
                        const std::function<void(const std::filesystem::path&, int)>& child,
                        const std::function<void(const std::filesystem::path&, bool)>& check, int maxK = 400);

}  // namespace test_support
