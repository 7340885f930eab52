#pragma once
// The player's persistent preferences: strings and 64-bit integers by key.
// A key holds one kind of value at a time; reading it as the other kind gives
// no value. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A stored value of whatever kind it is, for copying a value that cannot be
// read as the kind expected (a text key holding a number or bytes) aside
// unchanged.
struct StoredValue {
  enum class Kind { Text, Integer, Real, Blob };
  Kind kind = Kind::Text;
  std::string bytes;  // Text and Blob
  int64_t integer = 0;
  double real = 0;
  bool operator==(const StoredValue&) const = default;
  // "text", "integer", "real number" or "blob", for log lines.
  std::string_view KindName() const;
};

class IKeyValueStore {
 public:
  virtual ~IKeyValueStore() = default;

  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual std::optional<int64_t> GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int64_t value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // The value under `key` as stored, of any kind; nothing when the key is
  // absent (or holds SQL NULL).
  virtual std::optional<StoredValue> GetValue(std::string_view key) const = 0;
  // Stores `value` with its kind.
  virtual void SetValue(std::string_view key, const StoredValue& value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;

  // True when the most recent SetString, SetInt or DeleteKey did not reach
  // storage (the failure has been logged as an error). The next successful
  // write clears it.
  virtual bool LastWriteFailed() const { return false; }
  // True when values survive the process (false for the in-memory fallback).
  virtual bool IsPersistent() const { return false; }

  // Groups the writes made until CommitWrites into one commit: they all
  // reach storage, or none does. Groups do not nest. A store without
  // transactions writes each value at once, as outside a group.
  virtual void BeginWrites() {}
  // Ends the group begun by BeginWrites. False (logged as an error) when its
  // writes did not reach storage; in a store with transactions none of them
  // did then.
  virtual bool CommitWrites() { return !LastWriteFailed(); }
};

}  // namespace engine
