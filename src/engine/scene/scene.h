#pragma once
// The scene: root nodes in order, the canvas, the pointer input dispatcher,
// and the frame functions that run the components' lifecycle (see
// component.h for the order of the hooks).
//
// Per frame, the frame loop calls (after FrameTime::BeginFrame):
//   Input().Dispatch(event) for each pointer event of the frame,
//   Update()   Start then Update of the components,
//   (routines, tweens)
//   Layout()   size-changed notifications after a window or safe-area change,
//   SceneDrawer::Draw,
//   EndFrame() deferred destruction.
// The scene keeps references to the FrameTime and Scheduler given here; both
// must outlive it. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/node.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"

namespace engine {

class InputDispatcher;

class Scene {
 public:
  Scene(FrameTime& time, Scheduler& scheduler);
  // Destroys every node, children first, with their disable and destroy hooks.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  FrameTime& Time() const { return _time; }
  Scheduler& GetScheduler() const { return _scheduler; }
  Canvas& GetCanvas() { return _canvas; }
  const Canvas& GetCanvas() const { return _canvas; }
  InputDispatcher& Input() { return *_input; }

  // Called for every new component before its OnInject and Awake.
  void SetInjector(std::function<void(Component&)> injector) { _injector = std::move(injector); }

  // A new empty node under `parent` (nullptr: a root), last child.
  Node& CreateNode(std::string name, Node* parent = nullptr);
  // A new node named `name` under `parent`, built by `prefab`; the creation
  // hooks of its components run after the prefab returns.
  Node& Instantiate(const Node::Prefab& prefab, Node* parent, std::string name = {});
  // A deep copy of `original`'s subtree (settings, active flags, components
  // through Component::Clone) under `parent`, last child.
  Node& Instantiate(const Node& original, Node* parent);
  // Runs `build`; components added meanwhile get their creation hooks after
  // it returns (all injected first). Nests.
  void Build(const std::function<void()>& build);

  std::vector<Node*> Roots() const { return _root->Children(); }
  // "/music" or "music": the root named music; "/ui/menu/close": a path from
  // a root. nullptr when not found.
  Node* Find(std::string_view path) const;
  // First component of type T in the scene (depth first), active nodes only
  // unless `include_inactive`.
  template <typename T>
  T* FindComponent(bool include_inactive = false) const {
    for (Node* root : Roots())
      if (auto* t = root->GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }

  // Layout() first (so components see a new size before they start), then
  // Start of pending components, then Update of all enabled ones, in
  // hierarchy order. A hook that throws is logged with its stack and the
  // frame goes on.
  void Update();
  // Delivers OnSizeChanged to awake components when the canvas changed since
  // the last call.
  void Layout();
  // Destroys the nodes and components whose destruction was requested,
  // children first; repeats while hooks request more.
  void EndFrame();

  // Text measuring for components, in reference units: through the
  // renderer's fonts once the app set its target, else a font-size estimate.
  void SetMeasureTarget(IDrawTarget* target) { _measure_target = target; }
  IDrawTarget* MeasureTarget() const { return _measure_target; }
  SizeF MeasureText(std::string_view utf8, const TextStyle& style, float width) const;

  // The hidden root that owns the root nodes; its rectangle is the canvas.
  Node& HiddenRoot() const { return *_root; }

 private:
  friend class Node;
  friend class Component;

  void Register(Component& component);
  void Sync(Component& component);
  void SyncSubtree(Node& node);
  void RequestDestroy(Node& node);
  void RequestDestroy(Component& component);
  void DestroyNow(Node& node);
  void DestroyComponentNow(Component& component);
  void FlushBuilt();
  void CollectComponents(Node& node, std::vector<Component*>& out) const;
  Node& CopySubtree(const Node& original, Node& parent, CloneMap& map);

  FrameTime& _time;
  Scheduler& _scheduler;
  Canvas _canvas;
  std::unique_ptr<Node> _root;
  std::unique_ptr<InputDispatcher> _input;
  std::function<void(Component&)> _injector;
  int _build_depth = 0;
  std::vector<Component*> _built;
  std::vector<std::weak_ptr<const void>> _built_lifetimes;
  // Requests with the lifetimes taken when they were made: a request for
  // something that went with an earlier one is skipped.
  std::vector<std::pair<Node*, std::weak_ptr<const void>>> _destroy_nodes;
  std::vector<std::pair<Component*, std::weak_ptr<const void>>> _destroy_components;
  uint64_t _layout_version = 0;
  IDrawTarget* _measure_target = nullptr;
};

}  // namespace engine
