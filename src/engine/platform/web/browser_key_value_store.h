#pragma once
// The player's store in the browser build: the page's IndexedDB database
// ("reelhaven", or "reelhaven-scripted" for a scripted run; see web/game.js),
// read whole before the game starts and written through on every change.
// Reads come from the copy in memory; each write is queued into the frame's
// IndexedDB transaction (one per frame, so a save of many keys commits as
// one), and the frame loop waits for the commit before it runs the next
// frame.

#include <memory>

#include "engine/store/key_value_store.h"
#include "engine/store/memory_key_value_store.h"

namespace engine {

class BrowserKeyValueStore final : public IKeyValueStore {
 public:
  // The store the page loaded; nullptr (logged) when the browser gave the
  // page no database (storage refused, or the database cannot be opened).
  static std::unique_ptr<BrowserKeyValueStore> Open();

  // Writes the browser has not committed yet; the frame loop holds the game
  // until this is 0.
  static int PendingWrites();

  std::optional<std::string> GetString(std::string_view key) const override { return _values.GetString(key); }
  void SetString(std::string_view key, std::string_view value) override;
  std::optional<int64_t> GetInt(std::string_view key) const override { return _values.GetInt(key); }
  void SetInt(std::string_view key, int64_t value) override;
  bool HasKey(std::string_view key) const override { return _values.HasKey(key); }
  std::optional<StoredValue> GetValue(std::string_view key) const override { return _values.GetValue(key); }
  void SetValue(std::string_view key, const StoredValue& value) override;
  void DeleteKey(std::string_view key) override;
  // A write the browser refused (storage full, database closed) is known
  // once its transaction ends: it is reported from then until a later write
  // commits.
  bool LastWriteFailed() const override;
  bool IsPersistent() const override { return true; }

 private:
  BrowserKeyValueStore() = default;
  void Persist(std::string_view key, const StoredValue& value);

  MemoryKeyValueStore _values;
};

}  // namespace engine
