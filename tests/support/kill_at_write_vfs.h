#pragma once
// A SQLite file system for crash tests: it passes everything to the default
// one and counts the writes into every file SQLite opens through it (the
// database, its write-ahead log, a journal). Armed with a count K, it kills
// the process with SIGKILL just before the K-th write from then on, as a
// power cut or the system's task killer would stop the game between two
// writes. Install it (as the default) only in a child process that is meant
// to die.

namespace test_support {

// Makes the counting file system the default of this process; idempotent.
void InstallKillAtWriteVfs();
// Counts writes from now on and kills the process before write `k` (1 is the
// next one); 0 disarms.
void ArmKillAtWrite(int k);
// Writes counted since the last ArmKillAtWrite.
int WritesSinceArmed();

}  // namespace test_support
