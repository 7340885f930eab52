#pragma once
// A key-value store that lives in memory only: the store of tests, and the
// fallback when the data directory cannot be used.

#include "engine/store/key_value_store.h"

#include <map>
#include <variant>

namespace engine {

class MemoryKeyValueStore final : public IKeyValueStore {
 public:
  std::optional<std::string> GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  std::optional<int64_t> GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int64_t value) override;
  bool HasKey(std::string_view key) const override;
  std::optional<StoredValue> GetValue(std::string_view key) const override;
  void SetValue(std::string_view key, const StoredValue& value) override;
  void DeleteKey(std::string_view key) override;
  bool LastWriteFailed() const override { return _lastWriteFailed; }
  // Values are written at once; the group only collects whether one failed.
  void BeginWrites() override { _groupFailed = false; }
  bool CommitWrites() override { return !_groupFailed; }

  // While set, every write is refused, logged as an error and reported
  // through LastWriteFailed(), as a full or vanished disk would be: lets
  // tests of the store's users see how they handle it.
  void SetFailWrites(bool fail) { _failWrites = fail; }
  size_t Size() const { return _values.size(); }

 private:
  // Texts and integers as they are; other kinds (written by SetValue) whole.
  using Value = std::variant<std::string, int64_t, StoredValue>;
  bool RefuseWrite(std::string_view key);

  std::map<std::string, Value, std::less<>> _values;
  bool _failWrites = false;
  bool _lastWriteFailed = false;
  bool _groupFailed = false;
};

}  // namespace engine
