/*
 * Keeps preferences in a map whose entries hold a text, an integer or a whole StoredValue. Writes
 * first pass RefuseWrite, which notes their outcome for LastWriteFailed and for the current group.
 * SetValue unpacks texts and integers, so a StoredValue in the map is a real number or a blob, and
 * the typed reads find a value whichever setter wrote it.
 */
#include "engine/store/memory_key_value_store.h"

#include "engine/base/log.h"

namespace engine {

// An absent key and one of another kind both give nothing, but only the second logs a warning;
// HasKey tells them apart.
std::optional<std::string> MemoryKeyValueStore::GetString(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
  log::Warning("KeyValueStore: key \"{}\" holds no text", key);
  return std::nullopt;
}

std::optional<int64_t> MemoryKeyValueStore::GetInt(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  if (const auto* number = std::get_if<int64_t>(&it->second)) return *number;
  log::Warning("KeyValueStore: key \"{}\" holds no integer", key);
  return std::nullopt;
}

std::optional<StoredValue> MemoryKeyValueStore::GetValue(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&it->second)) return StoredValue{StoredValue::Kind::Text, *text};
  if (const auto* number = std::get_if<int64_t>(&it->second)) {
    return StoredValue{StoredValue::Kind::Integer, {}, *number};
  }
  // Text and integer are ruled out above, so this get finds the one alternative left.
  return std::get<StoredValue>(it->second);
}

void MemoryKeyValueStore::SetValue(std::string_view key, const StoredValue& value) {
  if (RefuseWrite(key)) return;
  switch (value.kind) {
    case StoredValue::Kind::Text:
      // Stored as a plain string, not as a StoredValue, because GetString looks only for that
      // alternative.
      _values.insert_or_assign(std::string(key), Value(value.bytes));
      break;
    case StoredValue::Kind::Integer:
      _values.insert_or_assign(std::string(key), Value(value.integer));
      break;
    default:
      _values.insert_or_assign(std::string(key), Value(value));
  }
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const { return _values.contains(key); }

// Must run before each change to the map, and the caller must stop when it returns true. One
// refused write followed by a good one leaves LastWriteFailed() false, while CommitWrites() still
// returns false until BeginWrites starts a new group.
bool MemoryKeyValueStore::RefuseWrite(std::string_view key) {
  _lastWriteFailed = _failWrites;
  _groupFailed = _groupFailed || _failWrites;
  if (_failWrites) log::Error("KeyValueStore: cannot write key \"{}\": writes are disabled", key);
  return _failWrites;
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (RefuseWrite(key)) return;
  // Rewriting a text reuses its storage: saves rewrite the same keys often.
  if (auto it = _values.find(key); it != _values.end()) {
    if (auto* text = std::get_if<std::string>(&it->second)) {
      text->assign(value);
    } else {
      // The key held another kind, so the entry switches to text in place.
      it->second = std::string(value);
    }
    return;
  }
  _values.emplace(std::string(key), Value(std::string(value)));
}

void MemoryKeyValueStore::SetInt(std::string_view key, int64_t value) {
  if (RefuseWrite(key)) return;
  _values.insert_or_assign(std::string(key), Value(value));
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
  if (RefuseWrite(key)) return;
  // Deleting an absent key counts as a successful write. The entry is erased through its iterator
  // because std::map::erase accepts a string_view key only from C++23 on.
  if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

}  // namespace engine
