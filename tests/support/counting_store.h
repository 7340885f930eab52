#pragma once
// An in-memory key-value store that counts the writes of the two save
// containers, for tests that check when the game saves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/memory_key_value_store.h"

namespace test_support {

class CountingStore final : public engine::IKeyValueStore {
 public:
  std::optional<std::string> GetString(std::string_view key) const override { return inner.GetString(key); }
  void SetString(std::string_view key, std::string_view value) override {
    if (key == "SaveDatas") ++saves;
    if (key == "LocalSaveDatas") ++localSaves;
    inner.SetString(key, value);
  }
  std::optional<int64_t> GetInt(std::string_view key) const override { return inner.GetInt(key); }
  void SetInt(std::string_view key, int64_t value) override { inner.SetInt(key, value); }
  bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
  std::optional<engine::StoredValue> GetValue(std::string_view key) const override { return inner.GetValue(key); }
  void SetValue(std::string_view key, const engine::StoredValue& value) override { inner.SetValue(key, value); }
  void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
  bool LastWriteFailed() const override { return inner.LastWriteFailed(); }
  void BeginWrites() override { inner.BeginWrites(); }
  bool CommitWrites() override { return inner.CommitWrites(); }

  engine::MemoryKeyValueStore inner;
  int saves = 0;       // writes of "SaveDatas"
  int localSaves = 0;  // writes of "LocalSaveDatas"
};

}  // namespace test_support
