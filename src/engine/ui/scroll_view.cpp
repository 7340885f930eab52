/*
 * Scrolls by shifting the content node's anchored position. Measure expresses the vertical extents
 * in viewport units, and drags, wheel steps, inertia and explicit positions all go through
 * MoveContentTo, which clamps, converts to the parent's units and notifies. Extents are not
 * cached, so layout changes are picked up at the next measurement. While dragging, Update only
 * estimates the velocity; after the release it spends it as inertia.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

// Drag state, velocity and the last notified position keep their defaults, and OnValueChanged is
// not copied, so a clone starts at rest without listeners.
ScrollView::ScrollView(const ScrollView& other)
    : Component(other),
      IDragHandler(),
      IScrollHandler(),
      _content(other._content),
      _viewport(other._viewport),
      _content_life(other._content_life),
      _viewport_life(other._viewport_life),
      _interactable(other._interactable),
      _inertia(other._inertia),
      _deceleration(other._deceleration),
      _sensitivity(other._sensitivity) {}

std::unique_ptr<Component> ScrollView::Clone() const { return std::unique_ptr<Component>(new ScrollView(*this)); }

void ScrollView::RemapReferences(const CloneMap& map) {
  SetContent(map.Map(Content()));
  if (_viewport) SetViewport(map.Map(_viewport));
}

Node* ScrollView::Viewport() const { return _viewport && !_viewport_life.expired() ? _viewport : &GetNode(); }

void ScrollView::SetContent(Node* content) {
  _content = content;
  // The weak pointer does not own the node; it only lets Content() notice that the node is gone.
  _content_life = content ? content->Lifetime() : std::weak_ptr<const void>{};
}

void ScrollView::SetViewport(Node* viewport) {
  _viewport = viewport;
  _viewport_life = viewport ? viewport->Lifetime() : std::weak_ptr<const void>{};
}

void ScrollView::SetDecelerationRate(float rate) {
  // The rate is the share of velocity left after one second: 0 stops at once, 1 never slows.
  _deceleration = std::isfinite(rate) ? std::clamp(rate, 0.f, 1.f) : 0.135f;
}

void ScrollView::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (!interactable) {
    // Dropping the drag here means OnDrag stays ignored until a new OnBeginDrag, even if
    // interaction is switched back on during the press.
    _dragging = false;
    _velocity = 0;
  }
}

ScrollView::Bounds ScrollView::Measure() const {
  Bounds b;
  if (!Content()) return b;
  Node* view = Viewport();
  Affine2D to_view = view->LocalToWorld().Inverse() * _content->LocalToWorld();
  RectF r = _content->Rect();
  // All four corners are needed because rotation or a negative scale can make any of them the
  // lowest.
  float ys[4] = {to_view.Apply({r.x, r.y}).y, to_view.Apply({r.x + r.w, r.y}).y, to_view.Apply({r.x, r.y + r.h}).y,
                 to_view.Apply({r.x + r.w, r.y + r.h}).y};
  float lo = *std::min_element(ys, ys + 4), hi = *std::max_element(ys, ys + 4);
  RectF v = view->Rect();
  b.content_min = lo;
  b.content_h = hi - lo;
  b.view_min = v.y;
  b.view_h = v.h;
  b.valid = true;
  return b;
}

float ScrollView::NormalizedPosition() const {
  Bounds b = Measure();
  float hidden = b.content_h - b.view_h;
  if (!b.valid || hidden <= 1e-3f) return 1;
  // For content 1000 high in a view 400 high starting at 0, 600 is hidden: a content bottom at
  // -600 reads 1, at -150 reads 0.25 and at 0 reads 0.
  return std::clamp((b.view_min - b.content_min) / hidden, 0.f, 1.f);
}

bool ScrollView::MoveContentTo(float content_min) {
  Bounds b = Measure();
  if (!b.valid) return false;
  float hidden = b.content_h - b.view_h;
  float target;
  bool clamped = false;
  if (hidden <= 1e-3f) {
    // Content 300 high in a view 400 high starting at 0 gets its bottom at 100.
    target = b.view_min + b.view_h - b.content_h;  // top at the viewport's top
    clamped = true;
  } else {
    float lo = b.view_min - hidden, hi = b.view_min;
    target = std::clamp(content_min, lo, hi);
    clamped = target != content_min;
  }
  float dy = target - b.content_min;
  if (dy != 0) {
    // Viewport units to the content parent's units.
    Node* view = Viewport();
    // The shift is converted as a vector, so the nodes' translations do not enter into it.
    PointF world = view->LocalToWorld().ApplyVector({0, dy});
    Affine2D parent = _content->Parent() ? _content->Parent()->LocalToWorld() : Affine2D{};
    PointF local = parent.Inverse().ApplyVector(world);
    PointF a = _content->AnchoredPosition();
    _content->SetAnchoredPosition({a.x + local.x, a.y + local.y});
  }
  // Runs even without a shift, since a resized content or viewport can change the normalised
  // position too.
  Notify();
  return clamped;
}

void ScrollView::Notify() {
  float p = NormalizedPosition();
  // The initial -1 lies outside 0 to 1, so the first call gets past this check.
  if (p == _last_notified) return;
  _last_notified = p;
  OnValueChanged.Invoke(p);
}

void ScrollView::SetNormalizedPosition(float position) {
  if (!std::isfinite(position)) return;
  position = std::clamp(position, 0.f, 1.f);
  Bounds b = Measure();
  if (!b.valid) return;
  float hidden = b.content_h - b.view_h;
  _velocity = 0;
  MoveContentTo(b.view_min - position * std::max(hidden, 0.f));
}

static float PointerInView(const Node& view, PointF pixels) { return view.ScreenToLocal(pixels).y; }

void ScrollView::OnInitializePotentialDrag(const PointerEventData&) { _velocity = 0; }

void ScrollView::OnBeginDrag(const PointerEventData& data) {
  if (!_interactable || !Content()) return;
  _dragging = true;
  _velocity = 0;
  // From where the press began, so the content stays under the finger.
  _drag_start_pointer = PointerInView(*Viewport(), data.press_position);
  _drag_start_content = Measure().content_min;
  _previous_content = _drag_start_content;
  _have_previous = true;
}

void ScrollView::OnDrag(const PointerEventData& data) {
  if (!_dragging || !_interactable) return;
  float now = PointerInView(*Viewport(), data.position);
  // Measured from the start of the drag, not added up per event, so after overshooting an end the
  // pointer must come back before the content moves again.
  MoveContentTo(_drag_start_content + (now - _drag_start_pointer));
}

void ScrollView::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollView::OnScroll(const PointerEventData& data) {
  if (!_interactable || !Content()) return;
  _velocity = 0;
  // A positive wheel delta lowers the content and so reveals its top: one unit at the default
  // sensitivity moves it down by 60.
  MoveContentTo(Measure().content_min - data.wheel_delta.y * _sensitivity);
}

void ScrollView::Update() {
  if (!Content()) return;
  float dt = static_cast<float>(GetScene().Time().UnscaledDeltaTime());
  if (dt <= 0) return;
  Bounds b = Measure();
  if (_dragging) {
    // Smoothed drag velocity, kept for the release.
    float instant = _have_previous ? (b.content_min - _previous_content) / dt : 0;
    // Blends in a share of the new speed, 20% for a 0.02 s frame; the cap stops frames longer than
    // 0.1 s from overshooting it.
    _velocity += (instant - _velocity) * std::min(1.f, dt * 10);
    _previous_content = b.content_min;
    _have_previous = true;
    return;
  }
  _have_previous = false;
  if (!_inertia || _velocity == 0) return;
  bool clamped = MoveContentTo(b.content_min + _velocity * dt);
  // Raising the rate to dt makes the decay independent of the frame rate: two steps of 0.5 s leave
  // the same share as one of 1 s.
  _velocity *= std::pow(_deceleration, dt);
  if (clamped || std::fabs(_velocity) < 1) _velocity = 0;
}

void ScrollView::OnDisable() {
  _dragging = false;
  _velocity = 0;
}

}  // namespace engine
