/*
 * Turns pointer and key events into handler calls on scene components. A press is hit-tested once
 * and fixes the nodes that receive the press, click and drag calls; later moves and the release go
 * to those nodes, wherever the pointer is by then. Crossing the threshold turns a press into a
 * drag and rules out the click. Since handlers may change the scene, remembered nodes and
 * components are checked through their lifetime tokens before use. Wheel and key events need no
 * press.
 */
#include "engine/scene/input_dispatcher.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

InputDispatcher::InputDispatcher(Scene& scene) : _scene(scene) {}

namespace {

// Walks in draw order; the last hit wins. Clipped subtrees are skipped when
// the point is outside the clip. Transforms accumulate top-down.
void HitWalk(const Node& node, PointF reference, const Affine2D& parent_world, const RectF& parent_rect,
             Component*& best) {
  // Inactive and fully faded subtrees are not drawn, so they catch nothing.
  if (!node.ActiveSelf() || node.Alpha() <= 0) return;
  RectF rect = node.RectIn(parent_rect);
  Affine2D world = parent_world * node.LocalTransformIn(parent_rect);
  // The point is taken into the node's local space, so rotated and scaled nodes are tested against
  // their plain rectangle.
  bool inside = rect.Contains(world.Inverse().Apply(reference));
  // Children are visited later and overwrite `best`, so a child's target beats its parent's, and a
  // later sibling beats an earlier one.
  if (inside)
    for (auto& c : node.Components())
      if (c->IsActiveAndEnabled() && c->IsRaycastTarget()) best = c.get();
  if (node.ClipsChildren() && !inside) return;
  for (size_t i = 0; i < node.ChildCount(); ++i) HitWalk(*node.Child(i), reference, world, rect, best);
}

float Distance(PointF a, PointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

Component* InputDispatcher::HitTest(PointF pixels) const {
  Component* best = nullptr;
  PointF reference = _scene.GetCanvas().ScreenToReference(pixels);
  RectF canvas = _scene.GetCanvas().ReferenceRect();
  for (Node* root : _scene.Roots()) HitWalk(*root, reference, Affine2D{}, canvas, best);
  return best;
}

template <typename Handler>
Node* InputDispatcher::FindReceiver(Node* from) const {
  // The climb starts at the hit node itself, so a press on a label inside a button reaches the
  // button's handler when the label has none.
  for (Node* n = from; n; n = n->Parent()) {
    if (!n->ActiveInHierarchy()) continue;
    for (auto& c : n->Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return n;
  }
  return nullptr;
}

template <typename Handler, typename Call>
void InputDispatcher::Send(Node* receiver, Call call) {
  if (!receiver) return;
  // Targets are collected before the first call because a handler may add or remove components,
  // which would upset a loop over the node's own list.
  std::vector<Component*> targets;
  std::vector<std::weak_ptr<const void>> lives;
  for (auto& c : receiver->Components()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) {
      targets.push_back(c.get());
      lives.push_back(c->Lifetime());
    }
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    // An earlier handler in this same loop may have destroyed or disabled this one.
    if (lives[i].expired() || !targets[i]->IsActiveAndEnabled()) continue;
    // A handler that throws is logged and the remaining ones still get the event.
    try {
      call(*dynamic_cast<Handler*>(targets[i]));
    } catch (const std::exception& e) {
      log::ErrorWithStack("{0}: pointer handler failed: {1}", targets[i]->TypeName(), e.what());
    }
  }
}

// Receivers are raw pointers kept between events, so they have to pass through here before each
// later use; the token expires with the node.
static Node* Alive(Node* node, const std::weak_ptr<const void>& life) { return life.expired() ? nullptr : node; }

void InputDispatcher::Dispatch(const PointerEvent& event) {
  PointerEventData data;
  data.position = event.position;
  data.press_position = _press_position;
  data.delta = {event.position.x - _last_position.x, event.position.y - _last_position.y};
  data.wheel_delta = event.wheel_delta;
  data.dragging = _dragging;

  switch (event.kind) {
    case PointerKind::Down: {
      if (_pressed) {  // a lost release: finish the previous press first
        PointerEvent up{PointerKind::Up, _last_position, {}};
        Dispatch(up);
      }
      Component* hit = HitTest(event.position);
      Node* target = hit ? &hit->GetNode() : nullptr;
      _pressed = true;
      _dragging = false;
      _click_eligible = true;
      _press_position = event.position;
      data.press_position = event.position;
      // The distance from the last known position to the press is not a movement of this press, so
      // it is reported as zero.
      data.delta = {};
      _press_target = target;
      // The three searches are independent: pressing a button inside a scrolling list can give the
      // button the press and click, and the list the drag.
      _press_receiver = FindReceiver<IPointerDownHandler>(target);
      _click_receiver = FindReceiver<IPointerClickHandler>(target);
      _drag_receiver = FindReceiver<IDragHandler>(target);
      _press_target_life = target ? target->Lifetime() : std::weak_ptr<const void>{};
      _press_life = _press_receiver ? _press_receiver->Lifetime() : std::weak_ptr<const void>{};
      _click_life = _click_receiver ? _click_receiver->Lifetime() : std::weak_ptr<const void>{};
      _drag_life = _drag_receiver ? _drag_receiver->Lifetime() : std::weak_ptr<const void>{};
      Send<IPointerDownHandler>(_press_receiver, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
      Send<IDragHandler>(_drag_receiver, [&](IDragHandler& h) { h.OnInitializePotentialDrag(data); });
      break;
    }
    case PointerKind::Move: {
      if (!_pressed) break;
      // The distance is measured from the press point, not from the last event, so slow movement
      // adds up. With a threshold of 10, exactly 10 pixels is still a click. Once it is exceeded
      // the click is lost, even if nothing takes the drag or the pointer returns.
      if (!_dragging && Distance(event.position, _press_position) > _threshold) {
        _click_eligible = false;
        if (Node* drag = Alive(_drag_receiver, _drag_life)) {
          _dragging = true;
          data.dragging = true;
          // The pressed widget lets go when someone else takes the drag.
          Node* press = Alive(_press_receiver, _press_life);
          if (press && press != drag) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that the release does not send a second OnPointerUp.
            _press_receiver = nullptr;
          }
          Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(data); });
        }
      }
      // Not an else branch: the move that starts the drag delivers OnBeginDrag and then OnDrag.
      if (_dragging) {
        if (Node* drag = Alive(_drag_receiver, _drag_life))
          Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
      }
      break;
    }
    case PointerKind::Up: {
      if (!_pressed) break;
      // Covers a release far from the press with no move event in between.
      if (!_dragging && Distance(event.position, _press_position) > _threshold) _click_eligible = false;
      _pressed = false;
      Send<IPointerUpHandler>(Alive(_press_receiver, _press_life), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      if (_click_eligible) {
        Node* click = Alive(_click_receiver, _click_life);
        // Tested after OnPointerUp has run, so changes that handler made to the scene count. The
        // click needs the same receiving node at both ends: pressing a button's label and
        // releasing on its icon still clicks.
        Component* hit = HitTest(event.position);
        Node* now = hit ? FindReceiver<IPointerClickHandler>(&hit->GetNode()) : nullptr;
        if (click && now == click)
          Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
      }
      if (_dragging) {
        // The member is reset before OnEndDrag, while `data.dragging` keeps its value from the
        // start of the event, so the handler still sees true.
        _dragging = false;
        if (Node* drag = Alive(_drag_receiver, _drag_life))
          Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnEndDrag(data); });
      }
      _press_target = _press_receiver = _click_receiver = _drag_receiver = nullptr;
      break;
    }
    case PointerKind::Cancel: {
      if (!_pressed) break;
      _pressed = false;
      _click_eligible = false;
      // A cancelled press ends where the pointer was last seen. Pressed widgets and drags get
      // their closing calls, but no click follows.
      data.position = _last_position;
      data.delta = {};
      Send<IPointerUpHandler>(Alive(_press_receiver, _press_life), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      if (_dragging) {
        _dragging = false;
        if (Node* drag = Alive(_drag_receiver, _drag_life))
          Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnEndDrag(data); });
      }
      _press_target = _press_receiver = _click_receiver = _drag_receiver = nullptr;
      return;  // the pointer did not move
    }
    case PointerKind::Wheel: {
      Component* hit = HitTest(event.position);
      Node* receiver = FindReceiver<IScrollHandler>(hit ? &hit->GetNode() : nullptr);
      Send<IScrollHandler>(receiver, [&](IScrollHandler& h) { h.OnScroll(data); });
      break;
    }
  }
  _last_position = event.position;
}

namespace {

void CollectKeyHandlers(const Node& node, std::vector<Component*>& out) {
  // Skipping an inactive node prunes its whole subtree. Unlike the pointer walk, alpha is not
  // consulted, so faded nodes still receive keys.
  if (!node.ActiveSelf()) return;
  for (auto& c : node.Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<IKeyHandler*>(c.get())) out.push_back(c.get());
  for (size_t i = 0; i < node.ChildCount(); ++i) CollectKeyHandlers(*node.Child(i), out);
}

}  // namespace

bool InputDispatcher::DispatchKey(const KeyEvent& key) {
  std::vector<Component*> handlers;
  for (Node* root : _scene.Roots()) CollectKeyHandlers(*root, handlers);
  std::vector<std::weak_ptr<const void>> lives;
  for (auto* c : handlers) lives.push_back(c->Lifetime());
  // Draw order is bottom to top: the topmost gets the key first.
  for (size_t i = handlers.size(); i-- > 0;) {
    if (lives[i].expired() || !handlers[i]->IsActiveAndEnabled()) continue;
    try {
      // The first handler to return true consumes the key; one that throws counts as not having
      // handled it, and the next is tried.
      if (dynamic_cast<IKeyHandler*>(handlers[i])->OnKey(key)) return true;
    } catch (const std::exception& e) {
      log::ErrorWithStack("{0}: key handler failed: {1}", handlers[i]->TypeName(), e.what());
    }
  }
  return false;
}

}  // namespace engine
