#pragma once
// The dependency container: one shared instance per bound type (managers,
// settings records, factories, the engine's scheduler and frame time).
// Asking twice for a type gives the same object; asking for a type nobody
// bound is a configuration fault that stops start-up (ContainerException).

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/type_key.h"

namespace engine {
class FrameTime;
class Scheduler;
}  // namespace engine

namespace Tavrix {

class ContainerException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Container {
 public:
  Container(engine::FrameTime& time, engine::Scheduler& scheduler);
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // Binds `instance` (owned elsewhere, and outliving the container) as T and
  // as each of `Interfaces`, which T must derive from. A type bound twice is
  // a ContainerException.
  template <typename T, typename... Interfaces>
  void Bind(T& instance) {
    BindOne<T>(instance);
    (BindOne<Interfaces>(static_cast<Interfaces&>(instance)), ...);
  }
  // As Bind, the container keeping the instance alive.
  template <typename T, typename... Interfaces>
  T& BindOwned(std::shared_ptr<T> instance) {
    T& ref = *instance;
    _owned.push_back(std::move(instance));
    Bind<T, Interfaces...>(ref);
    return ref;
  }

  template <typename T>
  T& Resolve() const {
    T* found = TryResolve<T>();
    if (found == nullptr) throw ContainerException("No binding for type " + TypeKey::Of<T>().FullName());
    return *found;
  }
  template <typename T>
  T* TryResolve() const {
    const auto found = _bindings.find(TypeKey::Of<T>());
    return found == _bindings.end() ? nullptr : static_cast<T*>(found->second);
  }
  template <typename T>
  bool Has() const {
    return _bindings.contains(TypeKey::Of<T>());
  }

  engine::FrameTime& Time() const { return _time; }
  engine::Scheduler& Scheduler() const { return _scheduler; }

 private:
  template <typename T>
  void BindOne(T& instance) {
    const TypeKey key = TypeKey::Of<T>();
    if (_bindings.contains(key)) throw ContainerException("Type " + key.FullName() + " is already bound");
    // Stored already converted to T*, so interfaces resolve to the right
    // sub-object.
    _bindings.emplace(key, static_cast<void*>(const_cast<std::remove_const_t<T>*>(&instance)));
  }

  engine::FrameTime& _time;
  engine::Scheduler& _scheduler;
  std::unordered_map<TypeKey, void*> _bindings;
  std::vector<std::shared_ptr<void>> _owned;
};

}  // namespace Tavrix
