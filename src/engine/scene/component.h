#pragma once
// Base of everything attached to a scene node: views, widgets, audio sources.
//
// Lifecycle, in this order for every component:
//  1. Injection: the scene's injector (Scene::SetInjector, installed by the
//     composition root) is called with the component, then OnInject(). Both
//     run as soon as the component is added, whether its node is active or
//     not. Components added while a template is being instantiated are all
//     injected first, then each gets its creation hooks, in the order they
//     were added, once the whole subtree exists.
//  2. Awake(): once, the first time the node is active in the hierarchy
//     (immediately when added to an active node).
//  3. OnEnable(): right after Awake, and again whenever the component becomes
//     enabled while its node is active in the hierarchy. Activating a node
//     enables its subtree parents first, children after, each node's
//     components in the order they were added.
//  4. Start(): once, in the first Scene::Update in which the component is
//     enabled, before its first Update; Starts of a frame all run before its
//     Updates. So a component created between frames starts in the next one.
//  5. Update(): once per Scene::Update while enabled and active, in hierarchy
//     order (depth first, siblings in order).
//  6. OnDisable(): when it stops being enabled and active: the component or
//     any ancestor deactivated (parents first), or before OnDestroy.
//  7. OnDestroy(): at Scene::EndFrame after Destroy() of the component or of
//     an ancestor node; children are destroyed before their parents. Only a
//     component that got Awake gets OnDestroy. Routines it owns stop here.
// OnSizeChanged() is called in Scene::Layout for every awake component after
// the window size or safe area changed, and before a component's Start.

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/time/routine.h"

namespace engine {

class Node;
class Scene;
class DrawContext;
class CloneMap;
class RoutineOwner;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *_node; }
  Scene& GetScene() const;
  // The first component of type T on the same node (defined in node.h).
  template <typename T>
  T* GetComponent() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, node active in the hierarchy, and its enable hook has run.
  bool IsActiveAndEnabled() const { return _on; }
  bool IsDestroying() const { return _destroy_requested; }
  // Removes the component at the end of the frame.
  void Destroy();
  // Expires when the component is destroyed.
  std::weak_ptr<const void> Lifetime() const { return _lifetime; }

  // Starts a routine owned by this component: it stops when the component is
  // destroyed (or on StopAllRoutines).
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  // A copy of this component's settings for Scene::Instantiate(const Node&).
  // The default returns nullptr: such components are not copied (a warning is
  // logged). Copies do not keep listeners added at run time.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a subtree was copied: repoint references to nodes or components of
  // the original subtree at their copies.
  virtual void RemapReferences(const CloneMap&) {}

  // Drawing and hit testing (SceneDrawer, InputDispatcher). A component that
  // draws overrides Draw; one that catches pointer presses returns true from
  // IsRaycastTarget and takes its node's rectangle as its hit area.
  virtual void Draw(const DrawContext&) const {}
  virtual bool IsRaycastTarget() const { return false; }

  std::string TypeName() const;

 protected:
  // Copies settings only (enabled flag); the copy is not attached anywhere.
  Component(const Component& other) : _enabled(other._enabled) {}

  virtual void OnInject() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnSizeChanged() {}

 private:
  friend class Scene;
  friend class Node;

  Node* _node = nullptr;
  bool _enabled = true;
  bool _injected = false;
  bool _pending_build = false;
  bool _awoken = false;
  bool _on = false;
  bool _started = false;
  bool _destroy_requested = false;
  bool _destroyed = false;
  std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
  std::unique_ptr<RoutineOwner> _routines;
};

}  // namespace engine
