#pragma once
// The managers of the game in binding order: each is constructed when bound
// (constructors only set defaults), bound in the container as its own class
// and its interfaces, wired once every manager exists (Inject), started in
// binding order (Initialize), ticked every frame in binding order (Tick) and
// disposed when the bindings go (Dispose). A hook is called only when the
// manager declares it.

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/container.h"
#include "core/type_key.h"

namespace Tavrix {

template <typename T>
concept HasInject = requires(T& manager, Container& container) {
  manager.Inject(container);
};
template <typename T>
concept HasInitialize = requires(T& manager) {
  manager.Initialize();
};
template <typename T>
concept HasTick = requires(T& manager) {
  manager.Tick();
};
template <typename T>
concept HasDispose = requires(T& manager) {
  manager.Dispose();
};

class ManagerBindings {
 public:
  explicit ManagerBindings(Container& container) : _container(container) {}
  ~ManagerBindings();
  ManagerBindings(const ManagerBindings&) = delete;
  ManagerBindings& operator=(const ManagerBindings&) = delete;

  // Constructs T and binds it as T and as each of `Interfaces`.
  template <typename T, typename... Interfaces>
  T& Bind() {
    if (_injected) throw ContainerException("Manager " + TypeKey::Of<T>().FullName() + " bound after wiring");
    auto instance = std::make_shared<T>();
    T& manager = *instance;
    _container.Bind<T, Interfaces...>(manager);
    Entry entry;
    entry.type = TypeKey::Of<T>();
    entry.instance = std::move(instance);
    if constexpr (HasInject<T>) entry.inject = [&manager](Container& c) { manager.Inject(c); };
    if constexpr (HasInitialize<T>) entry.initialize = [&manager] { manager.Initialize(); };
    if constexpr (HasTick<T>) entry.tick = [&manager] { manager.Tick(); };
    if constexpr (HasDispose<T>) entry.dispose = [&manager] { manager.Dispose(); };
    _entries.push_back(std::move(entry));
    return manager;
  }

  // Wires every manager (Inject), in binding order; once. A collaborator
  // that is not bound is a ContainerException naming the manager and the
  // missing type.
  void InjectAll();
  // Start-up hooks in binding order; once, after InjectAll.
  void InitializeAll();
  // Per-frame hooks in binding order.
  void TickAll();
  // Disposal hooks in binding order; once (also run by the destructor).
  void DisposeAll();

  // The bound managers' types, in binding order.
  std::vector<TypeKey> Order() const;

 private:
  struct Entry {
    TypeKey type;
    std::shared_ptr<void> instance;
    std::function<void(Container&)> inject;
    std::function<void()> initialize;
    std::function<void()> tick;
    std::function<void()> dispose;
  };

  Container& _container;
  std::vector<Entry> _entries;
  bool _injected = false;
  bool _initialized = false;
  bool _disposed = false;
};

}  // namespace Tavrix
