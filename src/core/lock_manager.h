#pragma once
// Counted locks keyed by a type. A key is present while taken; the first
// take sends Locked and the last release sends Unlocked.

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "core/type_key.h"

namespace Tavrix {

class Container;
class EventManager;

class LockManager {
 public:
  void Inject(Container& container);

  template <typename T>
  void Lock() {
    Lock(TypeKey::Of<T>());
  }
  void Lock(TypeKey type);

  // Releases one take; ArgumentException "No lock for type <full name>" when
  // the key is not taken.
  template <typename T>
  void Unlock() {
    Unlock(TypeKey::Of<T>());
  }
  void Unlock(TypeKey type);

  template <typename T>
  bool IsLocked() const {
    return IsLocked(TypeKey::Of<T>());
  }
  bool IsLocked(TypeKey type) const { return _type_locks.contains(type); }

  // Whether any key is taken.
  bool HasLock() const { return !_type_locks.empty(); }
  // Takes of a key (0 when free).
  int Count(TypeKey type) const;
  // The held keys by full name with their counts, sorted by name (the
  // "LockManager" entry of the state dump).
  nlohmann::ordered_json DumpState() const;

 private:
  EventManager* _event_manager = nullptr;
  std::unordered_map<TypeKey, int> _type_locks;
};

}  // namespace Tavrix
