#pragma once
// Objects that need collaborators implement IInjectable: Inject copies what
// the object needs out of the container, then OnInject may subscribe to
// events and wire buttons. Each runs once. For scene components the app
// installs MakeInjector's function as the scene's injector: it calls Inject,
// and the scene itself then calls the component's OnInject, both before the
// creation hook. Objects outside a scene are injected with InjectComponent.

#include <functional>

namespace Tavrix {

class Container;

class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void Inject(Container& container) = 0;
  virtual void OnInject() {}
};

// Injects `object` and runs its OnInject when it implements IInjectable;
// anything else is left alone. For objects that live outside a scene.
template <typename Object>
void InjectComponent(Container& container, Object& object) {
  if (auto* injectable = dynamic_cast<IInjectable*>(&object)) {
    injectable->Inject(container);
    injectable->OnInject();
  }
}

// The scene's injector: called for every component before its creation hook.
// It only injects: the scene runs the component's OnInject next, and a
// component that overrides OnInject overrides it for both of its bases, so
// calling it here as well would run it twice.
template <typename Component>
std::function<void(Component&)> MakeInjector(Container& container) {
  return [&container](Component& component) {
    if (auto* injectable = dynamic_cast<IInjectable*>(&component)) injectable->Inject(container);
  };
}

}  // namespace Tavrix
