#pragma once
// Pointer input as the frame loop feeds it to the scene (window pixels,
// origin top-left, y down), and the interfaces components implement to
// receive it. One pointer (mouse or first finger).

#include <string>

#include "engine/scene/draw_target.h"

namespace engine {

// Cancel ends a press whose release will never come (the window lost focus):
// the pressed receiver gets pointer-up and a drag ends, with no click.
enum class PointerKind { Down, Move, Up, Wheel, Cancel };

struct PointerEvent {
  PointerKind kind = PointerKind::Move;
  PointF position;     // window pixels
  PointF wheel_delta;  // Wheel only: notches, y > 0 away from the user (scroll up)
};

// What handlers receive.
struct PointerEventData {
  PointF position;        // current pointer position, window pixels
  PointF press_position;  // where the press began
  PointF delta;           // movement since the previous event, window pixels
  PointF wheel_delta;
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
// A node with any component implementing this receives the drags that start
// on it or on a descendant not handling drags itself.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // On every press that this receiver would drag (a press inside a list on
  // one of its buttons included): a chance to stop a running fling.
  virtual void OnInitializePotentialDrag(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& data) = 0;
};

// Keyboard: a key by its lower-case name ("space", "return", "up", "down",
// "escape", "a", ...), pressed or released.
struct KeyEvent {
  std::string name;
  bool down = true;
};

// Components that take keys. Keys go to the active, enabled handlers from
// the topmost drawn down; the first that returns true consumes the key.
class IKeyHandler {
 public:
  virtual ~IKeyHandler() = default;
  virtual bool OnKey(const KeyEvent& key) = 0;
};

}  // namespace engine
