#pragma once
// The player's persistent preferences: strings and 64-bit integers by key.
// A key holds one kind of value at a time; reading it as the other kind gives
// no value. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class IKeyValueStore {
 public:
  virtual ~IKeyValueStore() = default;

  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual std::optional<int64_t> GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int64_t value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;

  // True when the most recent SetString, SetInt or DeleteKey did not reach
  // storage (the failure has been logged as an error). The next successful
  // write clears it.
  virtual bool LastWriteFailed() const { return false; }
  // True when values survive the process (false for the in-memory fallback).
  virtual bool IsPersistent() const { return false; }
};

}  // namespace engine
