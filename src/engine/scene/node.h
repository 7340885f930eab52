#pragma once
// A node of the scene graph: name, active flag, parent and ordered children,
// an anchored rectangle with local rotation and scale, an alpha that
// multiplies into its subtree, an optional clip of its subtree, components.
//
// Layout (reference units, y up; see canvas.h): a node's rectangle is placed
// against its parent's rectangle (a root node's parent rectangle is the
// canvas, 0..1080 x 0..1920):
//   anchor span   = parent rect min + parent size * anchor min .. anchor max
//   rect size     = anchor span size + size delta
//   local position (the pivot, relative to the parent's pivot)
//                 = lerp(anchor span, pivot) + anchored position
// The node's own rectangle, Rect(), is in its local space, where the pivot is
// the origin: x from -pivot.x * width, y from -pivot.y * height.
// SetLocalPosition moves the anchored position so that the pivot lands there.
// The local transform is translate(local position) * rotate * scale.
//
// Nodes are created by the Scene (CreateNode, Instantiate) or by AddChild and
// owned by their parent (roots by the scene). Destroy() is deferred to
// Scene::EndFrame. Lifetime() expires when the node is destroyed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/affine.h"
#include "engine/scene/component.h"
#include "engine/scene/draw_target.h"

namespace engine {

class Scene;

class Node {
 public:
  // A template: builds the subtree under `root` (children, components,
  // settings). Components of the subtree get their creation hooks after it
  // returns.
  using Prefab = std::function<void(Node& root)>;

  Node(Scene& scene, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Scene& GetScene() const { return _scene; }
  std::weak_ptr<const void> Lifetime() const { return _lifetime; }

  // ---- hierarchy
  // nullptr for a root node.
  Node* Parent() const;
  // Moves the node under `parent` (nullptr: make it a root), as last child.
  // Refused (error logged) when `parent` is this node or one of its
  // descendants, or belongs to another scene. With `keep_world` the world
  // position, rotation and scale are kept; otherwise the local values are.
  void SetParent(Node* parent, bool keep_world = false);
  size_t ChildCount() const { return _children.size(); }
  // nullptr when out of range.
  Node* Child(size_t index) const;
  std::vector<Node*> Children() const;
  Node& AddChild(std::string name);
  int SiblingIndex() const;
  // Clamped to the valid range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsDescendantOf(const Node& ancestor) const;
  // "a/b/c": child a, its child b, its child c (first match by name at each
  // step); "" is this node; ".." is the parent; a leading "/" is ignored
  // (Scene::Find takes paths from a root). nullptr when not found.
  Node* Find(std::string_view path) const;
  // Names from the root, "/a/b".
  std::string Path() const;

  // ---- active state
  bool ActiveSelf() const { return _active; }
  bool IsActive() const { return _active; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // ---- destruction
  void Destroy();
  bool IsDestroying() const { return _destroy_requested; }

  // ---- transform
  PointF LocalPosition() const;
  void SetLocalPosition(PointF position);
  float LocalRotation() const { return _rotation; }
  void SetLocalRotation(float degrees) { _rotation = degrees; }
  PointF LocalScale() const { return _scale; }
  void SetLocalScale(PointF scale) { _scale = scale; }
  // Local to canvas (reference units).
  Affine2D LocalTransform() const;
  Affine2D LocalToWorld() const;
  PointF WorldPosition() const;
  void SetWorldPosition(PointF position);
  float WorldRotation() const { return LocalToWorld().RotationDegrees(); }

  // ---- anchored rectangle
  PointF AnchorMin() const { return _anchor_min; }
  PointF AnchorMax() const { return _anchor_max; }
  PointF Pivot() const { return _pivot; }
  PointF SizeDelta() const { return _size_delta; }
  PointF AnchoredPosition() const { return _anchored; }
  void SetAnchorMin(PointF v) { _anchor_min = v; }
  void SetAnchorMax(PointF v) { _anchor_max = v; }
  void SetAnchors(PointF min, PointF max) {
    _anchor_min = min;
    _anchor_max = max;
  }
  void SetPivot(PointF v) { _pivot = v; }
  void SetSizeDelta(PointF v) { _size_delta = v; }
  void SetAnchoredPosition(PointF v) { _anchored = v; }
  // Fixed size with both anchors at `anchor` (size delta = size).
  void SetFixed(PointF anchor, SizeF size, PointF anchored_position = {});
  // Anchors (0,0)-(1,1), zero size delta and anchored position.
  void SetStretch();
  // The parent's rectangle in the parent's local space (the canvas for roots).
  RectF ParentRect() const;
  RectF Rect() const;
  // The same, given the parent's rectangle (for walks that go top-down).
  RectF RectIn(const RectF& parent_rect) const;
  Affine2D LocalTransformIn(const RectF& parent_rect) const;
  float RectWidth() const { return Rect().w; }
  float RectHeight() const { return Rect().h; }
  // Window pixel bounds of the rectangle (axis-aligned around any rotation).
  RectF ScreenRect() const;
  PointF ScreenToLocal(PointF pixels) const;
  PointF LocalToScreen(PointF local) const;
  // Whether a window pixel falls in the rectangle and inside every clipping
  // ancestor.
  bool ContainsScreenPoint(PointF pixels) const;

  // ---- appearance
  // Multiplies into every colour drawn in the subtree; clamped to 0..1.
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  float HierarchyAlpha() const;
  // Children are drawn and hit only inside this node's rectangle.
  bool ClipsChildren() const { return _clip; }
  void SetClipChildren(bool clip) { _clip = clip; }
  // A slow idle animation (a looping hammer, a pulse): when only this
  // subtree's drawing changed, the window is redrawn at most this many
  // times a second, which reads the same at a fraction of the cost. 0 (the
  // default) inherits the parent's rate; the screen's full rate when none.
  float IdleFrameRate() const { return _idle_frame_rate; }
  void SetIdleFrameRate(float per_second) { _idle_frame_rate = per_second > 0 ? per_second : 0; }

  // ---- components
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  // Attaches an existing component (for copies); returns it.
  Component& AddComponent(std::unique_ptr<Component> component);
  template <typename T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    return out;
  }
  // Depth first from this node, itself included.
  template <typename T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
      if (auto* t = child->GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, include_inactive);
    return out;
  }
  // This node, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->Parent())
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class Scene;

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !ActiveInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : _children) child->CollectInChildren(out, include_inactive);
  }
  void Attach(std::unique_ptr<Component> component);
  bool IsSceneRoot() const;
  std::unique_ptr<Node> DetachFromParent();

  Scene& _scene;
  std::string _name;
  Node* _parent = nullptr;  // the scene's hidden root for root nodes
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  bool _active = true;
  bool _destroy_requested = false;
  bool _clip = false;
  float _alpha = 1;
  float _idle_frame_rate = 0;
  float _rotation = 0;
  PointF _scale{1, 1};
  PointF _anchor_min{0.5f, 0.5f};
  PointF _anchor_max{0.5f, 0.5f};
  PointF _pivot{0.5f, 0.5f};
  PointF _size_delta{100, 100};
  PointF _anchored{0, 0};
  std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

template <typename T>
T* Component::GetComponent() const {
  return _node ? _node->GetComponent<T>() : nullptr;
}

// Original-to-copy pointers of a copied subtree (Scene::Instantiate).
class CloneMap {
 public:
  // The copy of `original`, or `original` itself when it is outside the
  // copied subtree.
  Node* Map(Node* original) const;
  template <typename T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto* mapped = MapComponent(static_cast<const Component*>(original));
    return mapped ? dynamic_cast<T*>(mapped) : original;
  }

 private:
  friend class Scene;
  Component* MapComponent(const Component* original) const;
  std::vector<std::pair<const Node*, Node*>> _nodes;
  std::vector<std::pair<const Component*, Component*>> _components;
};

}  // namespace engine
