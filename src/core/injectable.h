#pragma once
// Scene components that need collaborators implement IInjectable: Inject
// copies what the component needs out of the container, then OnInject may
// subscribe to events and wire buttons. Both run before the component's
// creation hook; the app installs MakeInjector's function as the scene's
// injector.

#include <functional>

namespace Tavrix {

class Container;

class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void Inject(Container& container) = 0;
  virtual void OnInject() {}
};

// Injects `object` when it implements IInjectable; anything else is left alone.
template <typename Object>
void InjectComponent(Container& container, Object& object) {
  if (auto* injectable = dynamic_cast<IInjectable*>(&object)) {
    injectable->Inject(container);
    injectable->OnInject();
  }
}

// The scene's injector: called for every component before its creation hook.
template <typename Component>
std::function<void(Component&)> MakeInjector(Container& container) {
  return [&container](Component& component) { InjectComponent(container, component); };
}

}  // namespace Tavrix
