#pragma once
// Routes pointer events to the scene's components.
//
// - Hit testing: the target is the topmost raycast target under the pointer
//   (the last one drawn: later siblings and children above parents), among
//   active, enabled components whose node rectangle holds the point and whose
//   clipping ancestors all hold it too.
// - Each kind of event goes to the nearest node, from the target up through
//   its ancestors, that has a component implementing the handler; every
//   enabled component of that node implementing it is called.
// - Down: pointer-down on the press receiver. Up: pointer-up on that same
//   receiver, then a click when the pointer is still over the receiver of the
//   click and the press never became a drag.
// - A press that moves more than DragThreshold() pixels becomes a drag: the
//   drag receiver (from the pressed target up) gets begin-drag, drag on each
//   move, end-drag on release; the press is no longer a click.
// - Wheel goes to the scroll receiver under the pointer.
// - Cancel (focus lost) lets go of a press: pointer-up to the press
//   receiver, end-drag to a drag, never a click.
// - Keys (DispatchKey) go to IKeyHandler components, topmost drawn first,
//   until one consumes the key.
// Nodes that are inactive, or drawn at alpha 0, are never hit.

#include <memory>
#include <vector>

#include "engine/scene/pointer_event.h"

namespace engine {

class Scene;
class Node;
class Component;

class InputDispatcher {
 public:
  explicit InputDispatcher(Scene& scene);

  void Dispatch(const PointerEvent& event);
  // Ends a held press without a click (see PointerKind::Cancel).
  void Cancel() { Dispatch({PointerKind::Cancel, _last_position, {}}); }
  // Returns whether a handler consumed the key.
  bool DispatchKey(const KeyEvent& key);

  // Pixels a press may move before it becomes a drag.
  float DragThreshold() const { return _threshold; }
  void SetDragThreshold(float pixels) { _threshold = pixels; }

  // The topmost raycast target under a window pixel, or nullptr.
  Component* HitTest(PointF pixels) const;
  bool IsPressed() const { return _pressed; }
  bool IsDragging() const { return _dragging; }

 private:
  template <typename Handler>
  Node* FindReceiver(Node* from) const;
  template <typename Handler, typename Call>
  void Send(Node* receiver, Call call);

  Scene& _scene;
  float _threshold = 10;
  bool _pressed = false;
  bool _dragging = false;
  bool _click_eligible = false;
  PointF _press_position;
  PointF _last_position;
  Node* _press_target = nullptr;
  Node* _press_receiver = nullptr;
  Node* _click_receiver = nullptr;
  Node* _drag_receiver = nullptr;
  std::weak_ptr<const void> _press_target_life, _press_life, _click_life, _drag_life;
};

}  // namespace engine
