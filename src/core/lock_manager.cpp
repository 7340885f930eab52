/*
 * Counts the takes of each type key and tells the event bus when a key passes from free to taken
 * or back. Lock, Unlock and the queries share _type_locks, where an entry's presence, not its
 * count, means taken. Inject must run before the first Lock, which throws without the bus.
 */
#include "core/lock_manager.h"

#include "core/argument_exception.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_events.h"

#include <map>
#include <string>

#include "engine/data/state_dump.h"

namespace Tavrix {

void LockManager::Inject(Container& container) {
  _event_manager = &container.Resolve<EventManager>();
  if (auto* dump = container.TryResolve<engine::StateDump>())
    dump->Register("LockManager", [this] { return DumpState(); });
}

int LockManager::Count(TypeKey type) const {
  const auto found = _type_locks.find(type);
  return found == _type_locks.end() ? 0 : found->second;
}

nlohmann::ordered_json LockManager::DumpState() const {
  // Sorted here because the hash table has no fixed order and ordered_json keeps the order of
  // insertion.
  std::map<std::string, int> held;
  for (const auto& [type, count] : _type_locks) held[type.FullName()] = count;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [name, count] : held) out[name] = count;
  return {{"Held", out}};
}

void LockManager::Lock(TypeKey type) {
  if (_event_manager == nullptr) throw ContainerException("LockManager used before it was wired");
  auto found = _type_locks.find(type);
  if (found == _type_locks.end()) {
    // Present before the event, so handlers already see the key taken.
    found = _type_locks.emplace(type, 0).first;
    _event_manager->Send(Events::Locked{type});
    // A handler may have changed the table; look the key up again.
    found = _type_locks.find(type);
    if (found == _type_locks.end()) found = _type_locks.emplace(type, 0).first;
  }
  // A new entry starts at 0, so a first take ends at 1. If a Locked handler takes the same key, it
  // finds the entry and makes it 1 without a second event, and this line then makes it 2.
  found->second += 1;
}

void LockManager::Unlock(TypeKey type) {
  const auto found = _type_locks.find(type);
  if (found == _type_locks.end()) throw ArgumentException("No lock for type " + type.FullName());
  if (found->second == 1) {
    if (_event_manager == nullptr) throw ContainerException("LockManager used before it was wired");
    // Erased before the event, so handlers already see the key free and one that takes it again
    // sends a new Locked. The erase invalidates found, hence the return without touching it.
    _type_locks.erase(found);
    _event_manager->Send(Events::Unlocked{type});
    return;
  }
  found->second -= 1;
}

}  // namespace Tavrix
