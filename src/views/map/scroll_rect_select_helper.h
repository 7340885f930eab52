#pragma once
// A snapping vertical list on an engine ScrollView (on the same node): it
// always comes to rest on one item, fades and shrinks the items by their
// distance from the list's focus (and leaves those wholly outside the list
// undrawn), and steps with drags, the wheel, taps on items and the next and
// previous buttons.
//
// Item n sits at normalised scroll position n / (c - 1) (0 with one item),
// so item 0 is the bottom of the content. The item selected rests at the
// list's focus, `focusY` above its centre (below when negative): the scene
// lays the items out so that each one reaches it. Distances are reference
// units.
// Pointer positions arrive in window pixels (y down) and are flipped to y up
// before the drag direction is read.

#include <functional>
#include <vector>

#include "engine/base/signal.h"
#include "engine/base/affine.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_event.h"
#include "engine/time/routine.h"

namespace engine {
class Button;
class Node;
class ScrollView;
}  // namespace engine

namespace Tavrix {

class ScrollClickedObjectHelper;

class ScrollRectSelectHelper : public engine::Component, public engine::IDragHandler, public engine::IScrollHandler {
 public:
  void SelectNum(int objNum, bool momental = false);
  void SelectFirst(bool momental = false);
  void SelectNext();
  void SelectPrevios();
  void DisableOtherSelecters(int enableId);
  void UpdateHelper();
  engine::Node* Content() const;
  bool Interactable() const;
  void SetInteractable(bool interactable);

  // The item number the list is on or moving to, and the selected item.
  int ScrollIndex() const { return _scroll_index; }
  ScrollClickedObjectHelper* CurrentSelected() const { return _current_selected; }
  int ItemCount() const { return static_cast<int>(_current_clicked_helpers.size()); }
  bool IsMoving() const { return _move_to_point_routine.IsRunning(); }

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData&) override {}
  void OnEndDrag(const engine::PointerEventData& data) override;
  void OnScroll(const engine::PointerEventData& data) override;

  std::function<void(ScrollClickedObjectHelper&)> onObjectSelected;
  float scrollSpeed = 1;
  float minAlpfa = 0.5f;
  float minScale = 0.8f;
  float maxScale = 1;
  float sqrMinDist = 2500;  // window pixels squared
  float maxDist = 700;      // reference units
  float selectDist = 60;    // reference units
  float focusY = 0;         // reference units, y up
  engine::Button* nextBtn = nullptr;
  engine::Button* previosBtn = nullptr;
  bool infinity = false;

 protected:
  void Awake() override;
  void OnDestroy() override;

  std::vector<ScrollClickedObjectHelper*> _current_clicked_helpers;

 private:
  float PositionOf(int n) const;
  void ScrollToPosition(float position, bool momental);
  engine::Routine JumpRoutine(float position);
  engine::Routine AnimateRoutine(float position);
  void SelectCurrentObject();
  void OnPositionChanged();
  void UpdateContent();
  void OnSelectedObject(ScrollClickedObjectHelper& item);
  float DistanceTo(const ScrollClickedObjectHelper& item) const;
  int IndexOf(const ScrollClickedObjectHelper* item) const;

  engine::ScrollView* _scroll_rect = nullptr;
  std::vector<ScrollClickedObjectHelper*> all_clicked_helpers;
  ScrollClickedObjectHelper* _current_selected = nullptr;
  engine::RoutineHandle _move_to_point_routine;
  int _scroll_index = -1;
  engine::PointF _start_drag_pos;
  engine::ListenerId _value_listener = 0;
  bool _listening = false;
};

}  // namespace Tavrix
