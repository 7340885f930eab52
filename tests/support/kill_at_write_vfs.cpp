/*
 * Wraps SQLite's default file system so that each xWrite is counted and, once armed, one of them
 * ends the process. InstallKillAtWriteVfs copies the default sqlite3_vfs, replaces its callbacks
 * and registers the copy as the new default. From then on Open places the inner file behind a File
 * header and points SQLite at kMethods, whose functions forward to the inner file. The counter and
 * the kill point are shared by every file opened this way, so database and log writes form one
 * sequence.
 */
#include "support/kill_at_write_vfs.h"

#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace test_support {

namespace {

// 0 means disarmed: Write still counts but never kills.
std::atomic<int> g_killAt{0};
std::atomic<int> g_written{0};
// The wrapped file system; null until installation, which makes it the installed flag as well.
sqlite3_vfs* g_inner = nullptr;
sqlite3_vfs g_vfs{};

// Our file: the inner file follows it in the same allocation.
struct File {
  // Must stay the first member, because SQLite passes sqlite3_file pointers that Of casts back to
  // File.
  sqlite3_file base;
  // The inner file starts right after this struct, in the extra bytes that szOsFile asks SQLite to
  // allocate.
  sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
const sqlite3_io_methods& Inner(sqlite3_file* f) { return *Of(f)->inner()->pMethods; }

// The kill comes before the inner xWrite, so the K-th write leaves nothing on disk. With k = 3,
// writes 1 and 2 go through and the third call raises SIGKILL, which cannot be caught, so no
// cleanup runs.
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  const int n = ++g_written;
  const int k = g_killAt.load();
  if (k > 0 && n >= k) raise(SIGKILL);
  return Inner(f).xWrite(Of(f)->inner(), data, amount, offset);
}

int Close(sqlite3_file* f) {
  const int rc = Inner(f).xClose(Of(f)->inner());
  return rc;
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return Inner(f).xRead(Of(f)->inner(), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f).xTruncate(Of(f)->inner(), size); }
int Sync(sqlite3_file* f, int flags) { return Inner(f).xSync(Of(f)->inner(), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f).xFileSize(Of(f)->inner(), size); }
int Lock(sqlite3_file* f, int level) { return Inner(f).xLock(Of(f)->inner(), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f).xUnlock(Of(f)->inner(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f).xCheckReservedLock(Of(f)->inner(), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f).xFileControl(Of(f)->inner(), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f).xSectorSize(Of(f)->inner()); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f).xDeviceCharacteristics(Of(f)->inner()); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Inner(f).xShmMap(Of(f)->inner(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Inner(f).xShmLock(Of(f)->inner(), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Inner(f).xShmBarrier(Of(f)->inner()); }
int ShmUnmap(sqlite3_file* f, int remove) { return Inner(f).xShmUnmap(Of(f)->inner(), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Inner(f).xFetch(Of(f)->inner(), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* data) {
  return Inner(f).xUnfetch(Of(f)->inner(), offset, data);
}

// The initialisers are positional and must follow the member order of sqlite3_io_methods. Version
// 3 announces the shared-memory calls, which write-ahead logging uses, and Fetch and Unfetch.
// Changes made through shared memory bypass Write and are not counted.
const sqlite3_io_methods kMethods = {
    3,         Close,   Read,     Write,  Truncate,  Sync,   FileSize, Lock, Unlock, CheckReservedLock, FileControl,
    SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  File* file = Of(f);
  // Cleared first so that an open which gives the inner file no methods leaves this one without
  // methods too.
  file->base.pMethods = nullptr;
  const int rc = g_inner->xOpen(g_inner, name, file->inner(), flags, out_flags);
  // SQLite calls xClose only when pMethods is set.
  if (file->inner()->pMethods != nullptr) file->base.pMethods = &kMethods;
  return rc;
}

// This and the callbacks below pass g_inner instead of the wrapper they were called with, so the
// inner code gets its own sqlite3_vfs.
int Delete(sqlite3_vfs*, const char* name, int sync) { return g_inner->xDelete(g_inner, name, sync); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_inner->xAccess(g_inner, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_inner->xFullPathname(g_inner, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_inner->xDlOpen(g_inner, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_inner->xDlError(g_inner, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_inner->xDlSym(g_inner, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_inner->xDlClose(g_inner, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_inner->xRandomness(g_inner, n, out); }
int Sleep(sqlite3_vfs*, int micros) { return g_inner->xSleep(g_inner, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_inner->xCurrentTime(g_inner, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_inner->xGetLastError(g_inner, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_inner->xCurrentTimeInt64(g_inner, out); }

}  // namespace

void InstallKillAtWriteVfs() {
  // A second pass would find the wrapper itself as the default and make it forward to itself
  // without end.
  if (g_inner != nullptr) return;
  g_inner = sqlite3_vfs_find(nullptr);
  // Copying keeps the fields not replaced below, such as the path length limit.
  g_vfs = *g_inner;
  // Version 2 ends at xCurrentTimeInt64; the system-call hooks of version 3 are not offered.
  g_vfs.iVersion = 2;
  // Room for both files in one allocation: if File takes 8 bytes and the inner file 120, SQLite
  // reserves 128.
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_inner->szOsFile;
  g_vfs.zName = "kill-at-write";
  g_vfs.pNext = nullptr;
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  g_vfs.xFullPathname = FullPathname;
  g_vfs.xDlOpen = DlOpen;
  g_vfs.xDlError = DlError;
  g_vfs.xDlSym = DlSym;
  g_vfs.xDlClose = DlClose;
  g_vfs.xRandomness = Randomness;
  g_vfs.xSleep = Sleep;
  g_vfs.xCurrentTime = CurrentTime;
  g_vfs.xGetLastError = GetLastError;
  g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  sqlite3_vfs_register(&g_vfs, 1);
}

void ArmKillAtWrite(int k) {
  // Reset before arming: with 5 writes already counted, setting a kill point of 3 first would let
  // a write from another thread in between kill the process too early.
  g_written = 0;
  g_killAt = k;
}

int WritesSinceArmed() { return g_written.load(); }

}  // namespace test_support
