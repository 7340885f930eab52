/*
 * Runs passive checkpoints on a worker thread with its own connection. Request sets a flag under
 * the mutex and wakes Run, which works unlocked and then clears the flag; the destructor sets a
 * stop flag and joins.
 */
#include "engine/store/wal_checkpointer.h"

#include <sqlite3.h>

#include "engine/base/log.h"

namespace engine {

WalCheckpointer::WalCheckpointer(std::filesystem::path file) : _file(std::move(file)) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_one();
  // Once _stopping is set, Request returns early, so _thread can no longer be assigned here.
  if (_thread.joinable()) _thread.join();
}

void WalCheckpointer::Request() {
  {
    std::lock_guard lock(_mutex);
    // Requests made while one is pending or running fold into it.
    if (_requested || _stopping) return;
    _requested = true;
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
  }
  _wake.notify_one();
}

int WalCheckpointer::Done() const {
  std::lock_guard lock(_mutex);
  return _done;
}

void WalCheckpointer::Run() {
  sqlite3* db = nullptr;
  // The store's file exists and is open: never create one here.
  if (sqlite3_open_v2(_file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    log::Warning("KeyValueStore: cannot open {} for checkpoints: {}; its log is trimmed when the game closes",
                 _file.string(), sqlite3_errmsg(db));
    // A failed open can still leave a handle to free; with db null, the loop just consumes
    // requests.
    sqlite3_close(db);
    db = nullptr;
  }
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _requested || _stopping; });
    if (_stopping) break;
    // Unlocked so that a commit calling Request never waits for disk work.
    lock.unlock();
    int rc = SQLITE_OK;
    if (db != nullptr) rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
      log::Warning("KeyValueStore: checkpoint of {} failed: {}", _file.string(), sqlite3_errmsg(db));
    }
    lock.lock();
    _requested = false;
    if (rc == SQLITE_OK && db != nullptr) ++_done;
  }
  lock.unlock();
  sqlite3_close(db);
}

}  // namespace engine
