#include "core/manager_bindings.h"

#include <exception>

#include "engine/base/log.h"

namespace Tavrix {

ManagerBindings::~ManagerBindings() {
  try {
    DisposeAll();
  } catch (const std::exception& e) {
    engine::log::ErrorWithStack("Manager disposal failed: {}", e.what());
  }
  // Last bound goes first: later managers may hold earlier ones.
  while (!_entries.empty()) _entries.pop_back();
}

void ManagerBindings::InjectAll() {
  if (_injected) return;
  _injected = true;
  for (Entry& entry : _entries) {
    if (!entry.inject) continue;
    try {
      entry.inject(_container);
    } catch (const ContainerException& e) {
      // One error naming the manager and the binding it lacks.
      throw ContainerException("Manager " + entry.type.FullName() + " cannot be wired: " + e.what());
    }
  }
}

void ManagerBindings::InitializeAll() {
  if (!_injected) throw ContainerException("Managers initialized before they were wired");
  if (_initialized) return;
  _initialized = true;
  for (Entry& entry : _entries) {
    if (entry.initialize) entry.initialize();
  }
}

void ManagerBindings::TickAll() {
  if (!_initialized) return;
  for (Entry& entry : _entries) {
    if (entry.tick) entry.tick();
  }
}

void ManagerBindings::DisposeAll() {
  if (_disposed) return;
  _disposed = true;
  for (Entry& entry : _entries) {
    if (entry.dispose) entry.dispose();
  }
}

std::vector<TypeKey> ManagerBindings::Order() const {
  std::vector<TypeKey> order;
  order.reserve(_entries.size());
  for (const Entry& entry : _entries) order.push_back(entry.type);
  return order;
}

}  // namespace Tavrix
