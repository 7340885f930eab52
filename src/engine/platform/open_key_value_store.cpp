/*
 * Picks the key-value store for the platform: the browser's own on the web, an SQLite file in the
 * resolved data directory elsewhere. When that store does not open, control falls through to one
 * in memory, so the caller gets an object and not null.
 */
#include "engine/platform/open_key_value_store.h"

#include "engine/base/log.h"
#include "engine/store/memory_key_value_store.h"
#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/browser_key_value_store.h"
#else
#include "engine/store/sqlite_key_value_store.h"
#endif

namespace engine {

std::unique_ptr<IKeyValueStore> OpenKeyValueStore(const std::optional<std::filesystem::path>& data_dir_override,
                                                  const DataDirectoryEnvironment& env) {
#if defined(__EMSCRIPTEN__)
  // The browser keeps the player's store; there is no data directory to use.
  (void)data_dir_override;
  (void)env;
  if (auto store = BrowserKeyValueStore::Open()) return store;
#else
  // Finding the directory and opening the file can each fail; both lead to the fallback below.
  if (std::optional<std::filesystem::path> dir = ResolveDataDirectory(data_dir_override, env)) {
    if (auto store = SqliteKeyValueStore::Open(*dir / kKeyValueStoreFileName)) {
      log::Info("KeyValueStore: using {}", store->File().string());
      return store;
    }
  }
#endif
  log::Error("KeyValueStore: no usable data directory; progress is kept in memory and lost when the game quits");
  return std::make_unique<MemoryKeyValueStore>();
}

}  // namespace engine
