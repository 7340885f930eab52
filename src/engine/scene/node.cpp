/*
 * Keeps the scene tree and computes layout, transforms, active state and alpha on demand by
 * walking the _parent links, so no cached value can go stale. The walk ends at the scene's hidden
 * root, which has no parent and supplies the canvas rectangle and an identity transform. Each
 * parent owns its children, whose vector order is the sibling order. Changes that can flip a
 * node's effective active state end in Scene::SyncSubtree, which runs the component hooks.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace engine {

Node::Node(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)) {}

Node::~Node() = default;

bool Node::IsSceneRoot() const { return this == &_scene.HiddenRoot(); }

// Hides the scene's hidden root from callers. Code that must reach the real top of the tree
// follows _parent instead.
Node* Node::Parent() const {
  if (!_parent || _parent->IsSceneRoot()) return nullptr;
  return _parent;
}

Node* Node::Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }

std::vector<Node*> Node::Children() const {
  std::vector<Node*> out;
  out.reserve(_children.size());
  for (auto& c : _children) out.push_back(c.get());
  return out;
}

Node& Node::AddChild(std::string name) { return _scene.CreateNode(std::move(name), this); }

// Hands over the owning pointer: the caller must store it in another child list, or the node dies
// when the result goes out of scope.
std::unique_ptr<Node> Node::DetachFromParent() {
  if (!_parent) return nullptr;
  auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  _parent = nullptr;
  return self;
}

void Node::SetParent(Node* parent, bool keep_world) {
  Node* target = parent ? parent : &_scene.HiddenRoot();
  if (IsSceneRoot()) return;
  if (target == this || target->IsDescendantOf(*this) || &target->_scene != &_scene) {
    log::Error("Node {0}: can't move under {1}", Path(), parent ? parent->Path() : std::string("/"));
    return;
  }
  if (target == _parent) return;
  // Both values depend on the _parent chain, so they must be read before the node is detached.
  Affine2D world = LocalToWorld();
  bool was_active = ActiveInHierarchy();
  auto self = DetachFromParent();
  _parent = target;
  target->_children.push_back(std::move(self));
  if (keep_world) {
    // Solves parent * local = world for local, then splits it into position, rotation and scale.
    // Under an unrotated, unscaled parent at (100, 0), a node at world (130, 20) gets local (30,
    // 20).
    Affine2D local = target->LocalToWorld().Inverse() * world;
    SetLocalPosition({local.tx, local.ty});
    _rotation = local.RotationDegrees();
    _scale = local.ScaleFactors();
  }
  if (was_active != ActiveInHierarchy()) _scene.SyncSubtree(*this);
}

int Node::SiblingIndex() const {
  if (!_parent) return 0;
  auto& s = _parent->_children;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index is the final position, counted after the node has been taken out. In [A, B, C], moving
// A to 2 leaves [B, C] and inserts at 2, giving [B, C, A].
void Node::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& s = _parent->_children;
  int current = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (index == current) return;
  // Ownership is moved out first, so the erase removes an empty slot and not the node.
  auto self = std::move(s[static_cast<size_t>(current)]);
  s.erase(s.begin() + current);
  s.insert(s.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()) - 1);
}

bool Node::IsDescendantOf(const Node& ancestor) const {
  for (const Node* n = _parent; n; n = n->_parent)
    if (n == &ancestor) return true;
  return false;
}

Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" and "a/b/" resolve like "a/b".
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // This uses _parent, not Parent(), so "../b" from a root node passes through the hidden root
      // and finds the root b. One more ".." gives nullptr.
      current = current->_parent;
      if (!current) return nullptr;
      continue;
    }
    const Node* next = nullptr;
    for (auto& c : current->_children)
      if (c->_name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Node*>(current);
}

std::string Node::Path() const {
  if (IsSceneRoot()) return "/";
  std::string path;
  for (const Node* n = this; n && !n->IsSceneRoot(); n = n->_parent) path = "/" + n->_name + path;
  return path;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->_parent)
    if (!n->_active) return false;
  return true;
}

// Under an inactive ancestor only the flag changes and no hook runs. The hooks catch up when that
// ancestor is activated and its whole subtree is synced.
void Node::SetActive(bool active) {
  if (_active == active) return;
  bool before = ActiveInHierarchy();
  _active = active;
  if (before != ActiveInHierarchy()) _scene.SyncSubtree(*this);
}

void Node::Destroy() {
  if (IsSceneRoot()) return;
  _scene.RequestDestroy(*this);
}

void Node::Attach(std::unique_ptr<Component> component) {
  if (!component) return;
  // The node link must be set before Register, which outside a build runs the component's hooks at
  // once.
  component->_node = this;
  Component& ref = *component;
  _components.push_back(std::move(component));
  _scene.Register(ref);
}

Component& Node::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  Attach(std::move(component));
  return ref;
}

// ---- layout

static PointF PivotInParent(const RectF& p, PointF amin, PointF amax, PointF pivot, PointF anchored) {
  // With a parent spanning 0..1080, anchors 0.25 and 0.75, pivot 0.5 and anchored x 10, the span
  // is 270..810 and the pivot lands at 540 + 10 = 550.
  float x0 = p.x + p.w * amin.x, x1 = p.x + p.w * amax.x;
  float y0 = p.y + p.h * amin.y, y1 = p.y + p.h * amax.y;
  return {x0 + (x1 - x0) * pivot.x + anchored.x, y0 + (y1 - y0) * pivot.y + anchored.y};
}

RectF Node::ParentRect() const {
  if (!_parent) return _scene.GetCanvas().ReferenceRect();
  return _parent->Rect();
}

RectF Node::Rect() const {
  if (IsSceneRoot()) return _scene.GetCanvas().ReferenceRect();
  return RectIn(ParentRect());
}

// Equal anchors make the span zero, so the size is the size delta alone. With anchors 0 and 1,
// parent width 1080, size delta -40 and pivot 0.5, the width is 1040 and x starts at -520.
RectF Node::RectIn(const RectF& p) const {
  float w = p.w * (_anchor_max.x - _anchor_min.x) + _size_delta.x;
  float h = p.h * (_anchor_max.y - _anchor_min.y) + _size_delta.y;
  return {-_pivot.x * w, -_pivot.y * h, w, h};
}

PointF Node::LocalPosition() const {
  if (IsSceneRoot()) return {};
  return PivotInParent(ParentRect(), _anchor_min, _anchor_max, _pivot, _anchored);
}

void Node::SetLocalPosition(PointF position) {
  // Where the pivot would sit with no anchored offset; the distance from there to the wanted
  // position becomes the new offset.
  PointF zero = PivotInParent(ParentRect(), _anchor_min, _anchor_max, _pivot, {});
  _anchored = {position.x - zero.x, position.y - zero.y};
}

Affine2D Node::LocalTransform() const {
  if (IsSceneRoot()) return {};
  return LocalTransformIn(ParentRect());
}

Affine2D Node::LocalTransformIn(const RectF& parent_rect) const {
  if (IsSceneRoot()) return {};
  return Affine2D::Trs(PivotInParent(parent_rect, _anchor_min, _anchor_max, _pivot, _anchored), _rotation, _scale);
}

// Recurses to the root, and each level also derives its parent rectangle through its own
// ancestors. Walks over many nodes do less work by passing rectangles down with RectIn and
// LocalTransformIn.
Affine2D Node::LocalToWorld() const {
  if (IsSceneRoot() || !_parent) return LocalTransform();
  return _parent->LocalToWorld() * LocalTransform();
}

PointF Node::WorldPosition() const { return LocalToWorld().Apply({0, 0}); }

void Node::SetWorldPosition(PointF position) {
  // A local position is relative to the parent, so the world point goes through the inverse of the
  // parent's transform, not the node's own.
  Affine2D parent = _parent ? _parent->LocalToWorld() : Affine2D{};
  SetLocalPosition(parent.Inverse().Apply(position));
}

void Node::SetFixed(PointF anchor, SizeF size, PointF anchored_position) {
  _anchor_min = _anchor_max = anchor;
  _size_delta = {size.w, size.h};
  _anchored = anchored_position;
}

void Node::SetStretch() {
  _anchor_min = {0, 0};
  _anchor_max = {1, 1};
  _size_delta = {0, 0};
  _anchored = {0, 0};
}

static RectF BoundsOf(const PointF (&pts)[4]) {
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (const auto& p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

RectF Node::ScreenRect() const {
  RectF r = Rect();
  // Four corners are needed because rotation, or the change from y up to y down, can make a
  // different corner the extreme one.
  PointF pts[4] = {LocalToScreen({r.x, r.y}), LocalToScreen({r.x + r.w, r.y}), LocalToScreen({r.x, r.y + r.h}),
                   LocalToScreen({r.x + r.w, r.y + r.h})};
  return BoundsOf(pts);
}

PointF Node::ScreenToLocal(PointF pixels) const {
  PointF reference = _scene.GetCanvas().ScreenToReference(pixels);
  return LocalToWorld().Inverse().Apply(reference);
}

PointF Node::LocalToScreen(PointF local) const {
  return _scene.GetCanvas().ReferenceToScreen(LocalToWorld().Apply(local));
}

bool Node::ContainsScreenPoint(PointF pixels) const {
  // The point is tested in local space, so a rotated node is hit on its true shape and not on its
  // bounding box. Each clipping ancestor is tested likewise in its own space.
  if (!Rect().Contains(ScreenToLocal(pixels))) return false;
  for (const Node* n = Parent(); n; n = n->Parent())
    if (n->_clip && !n->Rect().Contains(n->ScreenToLocal(pixels))) return false;
  return true;
}

void Node::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.f, 1.f); }

float Node::HierarchyAlpha() const {
  float a = 1;
  for (const Node* n = this; n; n = n->_parent) a *= n->_alpha;
  return a;
}

// ---- CloneMap

Node* CloneMap::Map(Node* original) const {
  for (auto& [from, to] : _nodes)
    if (from == original) return to;
  return original;
}

Component* CloneMap::MapComponent(const Component* original) const {
  // Returns nullptr for a component that has no copy, which lets the template Map fall back to the
  // original pointer.
  for (auto& [from, to] : _components)
    if (from == original) return to;
  return nullptr;
}

}  // namespace engine
