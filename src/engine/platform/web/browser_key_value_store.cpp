/*
 * Keeps a key-value store in memory and mirrors each change to a database on the page's side. Open
 * copies the entries that the page has already read into `_values`, then tells the page to drop
 * its list. Each setter changes `_values` first and then passes the value through Persist to the
 * page's queue, so a call returns without waiting for the write. A failed write does not undo the
 * change in memory; it shows only through LastWriteFailed.
 */
#include "engine/platform/web/browser_key_value_store.h"

#if defined(__EMSCRIPTEN__)

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/log_excerpt.h"
#include "engine/base/number_chars.h"

// The page's side is Module.reelhavenStore (web/game.js): the entries read
// at start-up, the unreadable ones already moved aside, and the queued
// writes. Values cross as (kind, bytes): text and blobs as their bytes, an
// integer as its decimal digits, a real number as its shortest text.
// clang-format off
EM_JS(int, reelhaven_store_available, (), { return Module.reelhavenStore && Module.reelhavenStore.db ? 1 : 0; });
// Strings returned by these functions are allocated on the C heap and belong to the caller, which
// passes them to TakeString.
EM_JS(char*, reelhaven_store_name, (), { return allocateUTF8(Module.reelhavenStore.name || ""); });
EM_JS(int, reelhaven_store_count, (), { return Module.reelhavenStore.entries.length; });
EM_JS(char*, reelhaven_store_key, (int i), { return allocateUTF8(Module.reelhavenStore.entries[i].key); });
EM_JS(int, reelhaven_store_kind, (int i), { return Module.reelhavenStore.entries[i].kind; });
EM_JS(int, reelhaven_store_size, (int i), { return Module.reelhavenStore.entries[i].bytes.length; });
// `out` must have room for the size that reelhaven_store_size gives for the same index; nothing is
// checked here.
EM_JS(void, reelhaven_store_copy, (int i, char* out), { HEAPU8.set(Module.reelhavenStore.entries[i].bytes, out); });
// Entry indices are invalid after this call, so it must come after the last read of an entry.
EM_JS(void, reelhaven_store_loaded, (), { Module.reelhavenStore.entries = []; });
EM_JS(char*, reelhaven_store_unreadable, (), {
  return allocateUTF8(Module.reelhavenStore.unreadable.join("\n"));
});
// `slice` copies the bytes out of the program's memory at once. The write is carried out later,
// when the caller's buffer, such as the local array in Persist, may be gone.
EM_JS(void, reelhaven_store_put, (const char* key, int kind, const char* data, int size), {
  Module.reelhavenStore.put(UTF8ToString(key), kind, HEAPU8.slice(data, data + size));
});
EM_JS(void, reelhaven_store_delete, (const char* key), { Module.reelhavenStore.remove(UTF8ToString(key)); });
EM_JS(int, reelhaven_store_pending, (), { return Module.reelhavenStore ? Module.reelhavenStore.pending : 0; });
EM_JS(int, reelhaven_store_failed, (), { return Module.reelhavenStore && Module.reelhavenStore.failed ? 1 : 0; });
// clang-format on

namespace engine {
namespace {

// These numbers cross to the page and come back from it as an entry's kind, so renumbering them
// would make existing entries load as the wrong type.
enum Kind { kText = 0, kInteger = 1, kReal = 2, kBlob = 3 };

// Takes over a string from the page functions and frees it; null gives an empty string.
std::string TakeString(char* text) {
  std::string out(text != nullptr ? text : "");
  std::free(text);
  return out;
}

}  // namespace

std::unique_ptr<BrowserKeyValueStore> BrowserKeyValueStore::Open() {
  // This check has to come first: the functions that read entries use the page's store without
  // testing that it exists.
  if (reelhaven_store_available() == 0) {
    log::Error("KeyValueStore: the browser gave no IndexedDB database");
    return nullptr;
  }
  std::unique_ptr<BrowserKeyValueStore> store(new BrowserKeyValueStore());
  const int count = reelhaven_store_count();
  std::vector<std::string> unreadable;
  for (int i = 0; i < count; ++i) {
    const std::string key = TakeString(reelhaven_store_key(i));
    // The buffer is sized before the copy, and the length is carried separately, so zero bytes
    // inside a blob survive.
    std::string bytes(static_cast<size_t>(reelhaven_store_size(i)), '\0');
    if (!bytes.empty()) reelhaven_store_copy(i, bytes.data());
    StoredValue value;
    switch (reelhaven_store_kind(i)) {
      case kText:
        value = {StoredValue::Kind::Text, std::move(bytes)};
        break;
      case kBlob:
        value = {StoredValue::Kind::Blob, std::move(bytes)};
        break;
      case kInteger: {
        // The whole text must be a number. "42" loads as the integer 42, while "12x" stops early
        // and is kept as the text "12x", so that the content is not lost.
        const auto [end, ec] = FromChars(bytes.data(), bytes.data() + bytes.size(), value.integer);
        value.kind = StoredValue::Kind::Integer;
        if (ec != std::errc() || end != bytes.data() + bytes.size()) value = {StoredValue::Kind::Text, bytes};
        break;
      }
      case kReal: {
        // Same rule as for integers: anything but a complete number stays as text.
        const auto [end, ec] = FromChars(bytes.data(), bytes.data() + bytes.size(), value.real);
        value.kind = StoredValue::Kind::Real;
        if (ec != std::errc() || end != bytes.data() + bytes.size()) value = {StoredValue::Kind::Text, bytes};
        break;
      }
      default:
        // An unknown kind is kept as raw bytes rather than dropped.
        value = {StoredValue::Kind::Blob, std::move(bytes)};
    }
    // Goes to `_values` directly; the store's own SetValue would queue each loaded entry to be
    // written again.
    store->_values.SetValue(key, value);
  }
  // Lets the page release its copy now that everything is in `_values`. `count` was taken earlier,
  // so the log line below still has the right number.
  reelhaven_store_loaded();
  const std::string aside = TakeString(reelhaven_store_unreadable());
  if (!aside.empty()) {
    log::Error("KeyValueStore: unreadable values in IndexedDB were moved aside to the \"unreadable\" table: {}",
               log::Excerpt(aside));
  }
  log::Info("KeyValueStore: using the browser's IndexedDB database \"{}\" ({} keys)",
            TakeString(reelhaven_store_name()), count);
  return store;
}

// Counts writes the page has not finished; a value set just now may still be among them.
int BrowserKeyValueStore::PendingWrites() { return reelhaven_store_pending(); }

bool BrowserKeyValueStore::LastWriteFailed() const { return reelhaven_store_failed() != 0; }

// Text and blobs go over as they are and differ only in the kind. Numbers become text first, in
// the form that Open parses back.
void BrowserKeyValueStore::Persist(std::string_view key, const StoredValue& value) {
  // A string_view need not end in a zero byte, which the page's key conversion relies on.
  const std::string name(key);
  switch (value.kind) {
    case StoredValue::Kind::Text:
    case StoredValue::Kind::Blob:
      reelhaven_store_put(name.c_str(), value.kind == StoredValue::Kind::Text ? kText : kBlob, value.bytes.data(),
                          static_cast<int>(value.bytes.size()));
      break;
    case StoredValue::Kind::Integer:
    case StoredValue::Kind::Real: {
      // Wide enough for both: a 64-bit integer takes at most 20 characters with its sign, and the
      // shortest form of a double at most 24. No terminator is written, as the length goes along.
      char digits[40];
      const auto written = value.kind == StoredValue::Kind::Integer
                               ? ToChars(digits, digits + sizeof digits, value.integer)
                               : ToChars(digits, digits + sizeof digits, value.real);
      reelhaven_store_put(name.c_str(), value.kind == StoredValue::Kind::Integer ? kInteger : kReal, digits,
                          static_cast<int>(written.ptr - digits));
      break;
    }
  }
}

void BrowserKeyValueStore::SetString(std::string_view key, std::string_view value) {
  _values.SetString(key, value);
  Persist(key, {StoredValue::Kind::Text, std::string(value)});
}

void BrowserKeyValueStore::SetInt(std::string_view key, int64_t value) {
  _values.SetInt(key, value);
  Persist(key, {StoredValue::Kind::Integer, {}, value});
}

void BrowserKeyValueStore::SetValue(std::string_view key, const StoredValue& value) {
  _values.SetValue(key, value);
  Persist(key, value);
}

// The temporary key string lives until the call returns, and the page turns it into its own string
// during the call.
void BrowserKeyValueStore::DeleteKey(std::string_view key) {
  _values.DeleteKey(key);
  reelhaven_store_delete(std::string(key).c_str());
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
