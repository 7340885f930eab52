#pragma once
// A lock a view holds: taken once, released once, and released when the
// holder goes (its destructor), so a view destroyed mid-animation never
// leaves the lock stuck. Call Release() from OnDisable as well when a hidden
// view must not keep the lock.
//
//   Kit::HeldLock _upgradeLock;   // member
//   _upgradeLock.Take<BuildingUpgrade>(*_lockManager);
//   ... _upgradeLock.Release();   // a second Release does nothing

#include "core/lock_manager.h"
#include "core/type_key.h"

namespace Tavrix::Scene::Kit {

class HeldLock {
 public:
  HeldLock() = default;
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  // Takes the key unless this holder holds a lock already (then nothing).
  void Take(LockManager& locks, TypeKey key) {
    if (_locks != nullptr) return;
    locks.Lock(key);
    _locks = &locks;
    _key = key;
  }
  template <typename Key>
  void Take(LockManager& locks) {
    Take(locks, TypeKey::Of<Key>());
  }
  // Gives the lock back if held.
  void Release() {
    if (_locks == nullptr) return;
    LockManager* locks = _locks;
    _locks = nullptr;
    locks->Unlock(_key);
  }
  bool Held() const { return _locks != nullptr; }

 private:
  LockManager* _locks = nullptr;
  TypeKey _key;
};

}  // namespace Tavrix::Scene::Kit
