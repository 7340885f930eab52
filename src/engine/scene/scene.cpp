/*
 * Creates and copies nodes, runs the components' hooks in order and carries out destruction that
 * was asked for earlier. A new component enters through Register, which injects and syncs it at
 * once or, while a Build is open, queues it for FlushBuilt. Sync derives Awake, OnEnable and
 * OnDisable from flags on the component and the state of its node. Hooks may add or destroy
 * components, so the loops that run them walk a snapshot of pointers paired with weak lifetimes
 * and test the lifetime before touching the pointer.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "engine/scene/input_dispatcher.h"

namespace engine {

namespace {

// A hook that throws is logged and ends only that call: the other components
// of the frame still run.
template <typename Hook>
void Guard(const Component& c, const char* hook, Hook&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    log::ErrorWithStack("{0}.{1} failed: {2}", c.TypeName(), hook, e.what());
  } catch (...) {
    log::ErrorWithStack("{0}.{1} failed with an unknown exception", c.TypeName(), hook);
  }
}

}  // namespace

Scene::Scene(FrameTime& time, Scheduler& scheduler)
    : _time(time),
      _scheduler(scheduler),
      _root(std::make_unique<Node>(*this, "")),
      _input(std::make_unique<InputDispatcher>(*this)) {
  // With the current version taken here, the first Layout() sends nothing unless the canvas
  // changed after construction.
  _layout_version = _canvas.Version();
}

Scene::~Scene() {
  // Requests already waiting are served first, then the remaining roots go through the same path,
  // so their hooks still find the scene's members in place. The hidden root, which owns the root
  // nodes, is released last.
  EndFrame();
  for (Node* root : Roots()) RequestDestroy(*root);
  EndFrame();
  _root.reset();
}

Node& Scene::CreateNode(std::string name, Node* parent) {
  Node* target = parent ? parent : _root.get();
  auto node = std::make_unique<Node>(*this, std::move(name));
  // Taken before the move: the parent's child list becomes the owner and `node` is empty
  // afterwards.
  Node& ref = *node;
  node->_parent = target;
  target->_children.push_back(std::move(node));
  return ref;
}

void Scene::Build(const std::function<void()>& build) {
  // Only the outermost Build flushes. With one Build inside another the depth goes 1, 2, 1, 0, and
  // everything queued by both waits for the 0.
  ++_build_depth;
  try {
    if (build) build();
  } catch (...) {
    --_build_depth;
    // Components added before the throw stay in the tree, so they are flushed all the same; left
    // pending, they would be ignored by Sync for good.
    if (_build_depth == 0) FlushBuilt();
    throw;
  }
  --_build_depth;
  if (_build_depth == 0) FlushBuilt();
}

Node& Scene::Instantiate(const Node::Prefab& prefab, Node* parent, std::string name) {
  Node* created = nullptr;
  Build([&] {
    created = &CreateNode(std::move(name), parent);
    if (prefab) prefab(*created);
  });
  return *created;
}

Node& Scene::CopySubtree(const Node& original, Node& parent, CloneMap& map) {
  Node& copy = CreateNode(original._name, &parent);
  copy._active = original._active;
  copy._clip = original._clip;
  copy._alpha = original._alpha;
  copy._idle_frame_rate = original._idle_frame_rate;
  copy._rotation = original._rotation;
  copy._scale = original._scale;
  copy._anchor_min = original._anchor_min;
  copy._anchor_max = original._anchor_max;
  copy._pivot = original._pivot;
  copy._size_delta = original._size_delta;
  copy._anchored = original._anchored;
  // The map collects each original with its copy. It is used only after the whole subtree is done,
  // so a reference to a node copied later can be resolved as well.
  map._nodes.emplace_back(&original, &copy);
  for (auto& c : original._components) {
    if (c->_destroyed) continue;
    auto cloned = c->Clone();
    if (!cloned) {
      log::Warning("Instantiate: component {0} of {1} can't be copied", c->TypeName(), original.Path());
      continue;
    }
    Component& added = copy.AddComponent(std::move(cloned));
    map._components.emplace_back(c.get(), &added);
  }
  for (auto& child : original._children) CopySubtree(*child, copy, map);
  return copy;
}

Node& Scene::Instantiate(const Node& original, Node* parent) {
  Node* created = nullptr;
  Build([&] {
    CloneMap map;
    // Copied as a root first, so a parent inside the original subtree never
    // sees the copy while it is being made.
    created = &CopySubtree(original, *_root, map);
    if (parent) created->SetParent(parent);
    // Still inside the Build, so references are redirected into the copy before OnInject or Awake
    // can follow them.
    for (auto& [from, to] : map._components) to->RemapReferences(map);
  });
  return *created;
}

SizeF Scene::MeasureText(std::string_view utf8, const TextStyle& style, float width) const {
  // Measures at pixel size and converts back to reference units. At scale 2, size 20 in width 100
  // is measured as size 40 in width 200, and a result of 150 by 48 returns as 75 by 24. A scale of
  // 0 counts as 1, which keeps the divisions below valid.
  const float scale = _canvas.Scale() > 0 ? _canvas.Scale() : 1.f;
  TextStyle pixels = style;
  pixels.size *= scale;
  pixels.outline *= scale;
  pixels.shadow *= scale;
  const SizeF size = _measure_target ? _measure_target->MeasureText(utf8, pixels, width * scale)
                                     : EstimateTextSize(utf8, pixels, width * scale);
  return {size.w / scale, size.h / scale};
}

Node* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // A path made only of slashes ends up empty here and finds nothing.
  if (path.empty()) return nullptr;
  return _root->Find(path);
}

// ---- lifecycle

void Scene::Register(Component& c) {
  if (_build_depth > 0) {
    // The flag makes Sync pass over the component until FlushBuilt clears it, even if its node is
    // switched on or off during the build.
    c._pending_build = true;
    _built.push_back(&c);
    _built_lifetimes.push_back(c.Lifetime());
    return;
  }
  if (_injector) Guard(c, "Inject", [&] { _injector(c); });
  // Set even when the injector threw, since Guard swallows the exception; Sync refuses a component
  // without this flag.
  c._injected = true;
  Guard(c, "OnInject", [&] { c.OnInject(); });
  Sync(c);
}

void Scene::FlushBuilt() {
  // The queues are emptied before any hook runs: a hook may open a Build of its own, which would
  // otherwise append to the vectors being walked here.
  auto built = std::exchange(_built, {});
  auto lives = std::exchange(_built_lifetimes, {});
  for (size_t i = 0; i < built.size(); ++i) {
    if (lives[i].expired()) continue;
    Component& c = *built[i];
    if (_injector) Guard(c, "Inject", [&] { _injector(c); });
    c._injected = true;
    Guard(c, "OnInject", [&] { c.OnInject(); });
  }
  // A second pass, so that an Awake can rely on its whole batch being injected: for A and B on
  // active nodes the order is inject A, inject B, wake A, wake B. Pending flags are cleared one by
  // one, so A's Awake can't wake B early by changing its node.
  for (size_t i = 0; i < built.size(); ++i) {
    if (lives[i].expired()) continue;
    built[i]->_pending_build = false;
    Sync(*built[i]);
  }
}

// Brings a component's hooks in line with its node's state: Awake once the
// node is active, OnEnable / OnDisable as "enabled and active" changes.
void Scene::Sync(Component& c) {
  if (c._pending_build || c._destroyed || !c._injected) return;
  bool active = c._node->ActiveInHierarchy();
  if (active && !c._awoken) {
    // Set before the call, as are the `_on` changes below, so a Sync started from inside the hook
    // doesn't run the same hook again.
    c._awoken = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    if (c._destroyed) return;
    // Awake may have changed the node's state.
    active = c._node->ActiveInHierarchy();
  }
  // An enabled component on an inactive node gets nothing yet. When the node turns active it gets
  // Awake and OnEnable; when the node turns inactive, OnDisable; on the next activation only
  // OnEnable.
  bool on = c._awoken && c._enabled && active;
  if (on && !c._on) {
    c._on = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
  } else if (!on && c._on) {
    c._on = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

// A node's own components come before those of its children, which gives Update its hierarchy
// order.
void Scene::CollectComponents(Node& node, std::vector<Component*>& out) const {
  for (auto& c : node._components) out.push_back(c.get());
  for (auto& child : node._children) CollectComponents(*child, out);
}

void Scene::SyncSubtree(Node& node) {
  std::vector<Component*> all;
  std::vector<std::weak_ptr<const void>> lives;
  CollectComponents(node, all);
  for (auto* c : all) lives.push_back(c->Lifetime());
  for (size_t i = 0; i < all.size(); ++i)
    if (!lives[i].expired()) Sync(*all[i]);
}

void Scene::Update() {
  // The snapshot precedes Layout and Start, so a component added by a hook in this call gets its
  // Start and first Update in the next one.
  std::vector<Component*> all;
  CollectComponents(*_root, all);
  std::vector<std::weak_ptr<const void>> lives;
  lives.reserve(all.size());
  for (auto* c : all) lives.push_back(c->Lifetime());
  // Size notifications first, so components lay themselves out before Start.
  Layout();
  for (size_t i = 0; i < all.size(); ++i) {
    Component* c = all[i];
    if (lives[i].expired() || !c->_on || c->_started) continue;
    c->_started = true;
    Guard(*c, "Start", [c] { c->Start(); });
  }
  // Separate from the Start loop, so the Starts due this frame are done before the first Update. A
  // component switched on after the Start loop passed it has not started and waits a frame.
  for (size_t i = 0; i < all.size(); ++i) {
    Component* c = all[i];
    if (lives[i].expired() || !c->_on || !c->_started) continue;
    Guard(*c, "Update", [c] { c->Update(); });
  }
}

void Scene::Layout() {
  if (_canvas.Version() == _layout_version) return;
  // Recorded before the hooks run, so a canvas change made by one of them is picked up by the next
  // Layout().
  _layout_version = _canvas.Version();
  std::vector<Component*> all;
  CollectComponents(*_root, all);
  std::vector<std::weak_ptr<const void>> lives;
  for (auto* c : all) lives.push_back(c->Lifetime());
  for (size_t i = 0; i < all.size(); ++i)
    if (!lives[i].expired() && all[i]->_awoken && !all[i]->_destroyed)
      Guard(*all[i], "OnSizeChanged", [c = all[i]] { c->OnSizeChanged(); });
}

// ---- destruction

void Scene::RequestDestroy(Node& node) {
  // The flag drops repeated requests and also tells EndFrame that this node will take its
  // descendants and components along.
  if (node._destroy_requested) return;
  node._destroy_requested = true;
  _destroy_nodes.emplace_back(&node, node.Lifetime());
}

void Scene::RequestDestroy(Component& c) {
  if (c._destroy_requested) return;
  c._destroy_requested = true;
  _destroy_components.emplace_back(&c, c.Lifetime());
}

void Scene::DestroyComponentNow(Component& c) {
  if (c._destroyed) return;
  if (c._on) {
    c._on = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // Set between the two hooks: from here Sync ignores the component and a second call returns at
  // the top. OnDestroy is paired with Awake, so a component that never woke gets neither.
  c._destroyed = true;
  if (c._awoken) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.StopAllRoutines();
  c._routines.reset();
  // Expires the weak lifetimes held by running loops, although the object itself is freed later by
  // its owner.
  c._lifetime.reset();
}

void Scene::DestroyNow(Node& node) {
  // Children first (last child first), then this node's components.
  while (!node._children.empty()) {
    // The list is read afresh each time, because DestroyNow detaches the child and so shortens it.
    Node& child = *node._children.back();
    child._destroy_requested = true;
    DestroyNow(child);
  }
  // By index: a destroy hook may add components to this node.
  for (size_t i = 0; i < node._components.size(); ++i) DestroyComponentNow(*node._components[i]);
  // Children created by the destroy hooks go too.
  while (!node._children.empty()) {
    Node& child = *node._children.back();
    child._destroy_requested = true;
    DestroyNow(child);
  }
  node._lifetime.reset();
  // Detaching hands over ownership, and the reset frees the node; `node` must not be used after
  // that.
  auto owned = node.DetachFromParent();
  owned.reset();
}

void Scene::EndFrame() {
  // Each round takes the current requests, and those made by hooks meanwhile fall to the next. If
  // an OnDestroy asks for another node, that node goes in round two and round three finds nothing
  // and returns.
  for (int round = 0; round < 1000; ++round) {
    if (_destroy_nodes.empty() && _destroy_components.empty()) return;
    auto components = std::exchange(_destroy_components, {});
    for (auto& [c, life] : components) {
      if (life.expired()) continue;
      Node* owner = c->_node;
      if (!owner || owner->_destroy_requested) continue;  // goes with its node
      DestroyComponentNow(*c);
      auto& list = owner->_components;
      list.erase(std::remove_if(list.begin(), list.end(), [c = c](auto& p) { return p.get() == c; }), list.end());
    }
    auto nodes = std::exchange(_destroy_nodes, {});
    for (auto& [node, life] : nodes) {
      if (life.expired()) continue;
      // A node whose ancestor is also going is destroyed with it.
      bool ancestor_going = false;
      // If a node and its grandchild are both requested, the grandchild is skipped here and goes
      // when DestroyNow reaches it from above.
      for (Node* p = node->_parent; p && p != _root.get(); p = p->_parent)
        if (p->_destroy_requested) {
          ancestor_going = true;
          break;
        }
      if (ancestor_going) continue;
      DestroyNow(*node);
    }
  }
  // Requests still queued at this point are kept for the next EndFrame().
  log::Error("Scene: destroy hooks keep requesting destruction; giving up for this frame");
}

}  // namespace engine
