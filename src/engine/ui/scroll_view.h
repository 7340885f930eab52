#pragma once
// A vertical scroll view: moves its content node up and down inside the
// viewport (its own node unless set; give the viewport SetClipChildren(true)
// to hide what is outside).
//
// Normalised position: 0 = the content's bottom at the viewport's bottom,
// 1 = the content's top at the viewport's top. Content no taller than the
// viewport is held with its top at the viewport's top and reads 1; setting a
// position then changes nothing.
//
// Dragging moves the content with the pointer, clamped to the ends; on
// release it keeps its velocity (inertia), decaying by DecelerationRate() per
// second of unscaled frame time, until it drops under 1 unit per second or
// reaches an end. The mouse wheel moves by ScrollSensitivity() reference units
// per notch (a notch up shows more of the top). A press anywhere in the view
// (on one of its buttons too) stops the inertia.
// While not interactable, drags and the wheel are ignored. Value-changed
// listeners get the new normalised position whenever the content moves.
// Drags and the wheel reach it through raycast targets under it: give the
// viewport an Image or a HitArea so empty parts of the list catch them too.

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_event.h"

namespace engine {

class ScrollView : public Component, public IDragHandler, public IScrollHandler {
 public:
  ScrollView() = default;

  // nullptr when none was set or it was destroyed.
  Node* Content() const { return _content_life.expired() ? nullptr : _content; }
  void SetContent(Node* content);
  Node* Viewport() const;
  void SetViewport(Node* viewport);

  float NormalizedPosition() const;
  void SetNormalizedPosition(float position);
  Signal<float> OnValueChanged;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  bool Inertia() const { return _inertia; }
  void SetInertia(bool inertia) { _inertia = inertia; }
  float DecelerationRate() const { return _deceleration; }
  void SetDecelerationRate(float rate);
  float ScrollSensitivity() const { return _sensitivity; }
  void SetScrollSensitivity(float units) { _sensitivity = units; }
  // Reference units per second, positive when the content moves up.
  float Velocity() const { return _velocity; }
  void StopMovement() { _velocity = 0; }
  bool IsDragging() const { return _dragging; }

  void OnInitializePotentialDrag(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  ScrollView(const ScrollView& other);
  void Update() override;
  void OnDisable() override;

 private:
  struct Bounds {
    float content_min = 0, content_h = 0, view_min = 0, view_h = 0;
    bool valid = false;
  };
  Bounds Measure() const;
  // Moves the content so its bottom sits at `content_min` (viewport units),
  // clamped; returns whether the clamp changed the value.
  bool MoveContentTo(float content_min);
  void Notify();

  Node* _content = nullptr;
  Node* _viewport = nullptr;
  std::weak_ptr<const void> _content_life, _viewport_life;
  bool _interactable = true;
  bool _inertia = true;
  float _deceleration = 0.135f;
  float _sensitivity = 60;
  float _velocity = 0;
  bool _dragging = false;
  float _drag_start_pointer = 0;
  float _drag_start_content = 0;
  float _previous_content = 0;
  bool _have_previous = false;
  float _last_notified = -1;
};

}  // namespace engine
