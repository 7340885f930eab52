/*
 * Moves a ScrollView from item to item and keeps the selection in step with it. Buttons, drags,
 * the wheel, taps and SelectNum all choose an index and end in ScrollToPosition, which replaces
 * the running movement with a jump or a glide. As the view moves, OnPositionChanged restyles the
 * items and SelectCurrentObject reads the index back from the position. Positions depend on the
 * item count, so UpdateContent must run after items are added and before one is selected.
 */
#include "views/map/scroll_rect_select_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_time.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "views/map/scroll_clicked_object_helper.h"

namespace Tavrix {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

bool Overlap(const engine::RectF& a, const engine::RectF& b) {
  // Strict comparisons: rectangles that only share an edge do not overlap.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void ScrollRectSelectHelper::Awake() {
  // Goes first because it finds _scroll_rect, which the steps below use.
  UpdateContent();
  if (nextBtn != nullptr) nextBtn->AddListener([this] { SelectNext(); });
  if (previosBtn != nullptr) previosBtn->AddListener([this] { SelectPrevios(); });
  if (_scroll_rect != nullptr) {
    // The list steps on the wheel itself; the view must not scroll too.
    _scroll_rect->SetScrollSensitivity(0);
    _value_listener = _scroll_rect->OnValueChanged.Add([this](float) { OnPositionChanged(); });
    _listening = true;
  }
  _scroll_index = 0;
  SelectFirst(true);
}

void ScrollRectSelectHelper::OnDestroy() {
  // The listener captures this, so it has to leave the view's signal before the component goes.
  if (_listening && _scroll_rect != nullptr) _scroll_rect->OnValueChanged.Remove(_value_listener);
  _listening = false;
}

engine::Node* ScrollRectSelectHelper::Content() const {
  return _scroll_rect != nullptr ? _scroll_rect->Content() : nullptr;
}

bool ScrollRectSelectHelper::Interactable() const { return _scroll_rect != nullptr && _scroll_rect->Interactable(); }

void ScrollRectSelectHelper::SetInteractable(bool interactable) {
  if (_scroll_rect != nullptr) _scroll_rect->SetInteractable(interactable);
}

float ScrollRectSelectHelper::PositionOf(int n) const {
  const int c = ItemCount();
  // With 5 items, item 2 sits at 2 / 4 = 0.5. One item or none gives 0 and avoids dividing by
  // zero.
  return c <= 1 ? 0.0f : static_cast<float>(n) / static_cast<float>(c - 1);
}

void ScrollRectSelectHelper::SelectNum(int objNum, bool momental) {
  const int c = ItemCount();
  if (c == 0) return;
  // Out-of-range numbers go to the nearest end: with 5 items, 7 selects 4 and -1 selects 0.
  objNum = std::clamp(objNum, 0, c - 1);
  _scroll_index = objNum;
  // Set before the view moves; onObjectSelected is called later, from SelectCurrentObject.
  _current_selected = _current_clicked_helpers[static_cast<size_t>(objNum)];
  ScrollToPosition(PositionOf(objNum), momental);
}

void ScrollRectSelectHelper::SelectFirst(bool momental) {
  _scroll_index = 0;
  ScrollToPosition(PositionOf(0), momental);
}

void ScrollRectSelectHelper::SelectNext() {
  const int c = ItemCount();
  if (_scroll_index < c - 1) {
    ++_scroll_index;
    ScrollToPosition(PositionOf(_scroll_index), false);
  } else {
    // Past the last item the list jumps to the first, whatever `infinity` says; that flag governs
    // drags only.
    _scroll_index = 0;
    ScrollToPosition(PositionOf(0), true);
  }
}

void ScrollRectSelectHelper::SelectPrevios() {
  const int c = ItemCount();
  // Counts from the selected item, not from _scroll_index. The first item and no selection (-1)
  // both jump to the last: with 5 items, 2 glides to 1 and 0 jumps to 4.
  const int n = IndexOf(_current_selected);
  if (n <= 0) {
    _scroll_index = std::max(0, c - 1);
    ScrollToPosition(PositionOf(_scroll_index), true);
  } else {
    _scroll_index = n - 1;
    ScrollToPosition(PositionOf(_scroll_index), false);
  }
}

void ScrollRectSelectHelper::DisableOtherSelecters(int enableId) {
  SelectNum(enableId, true);
  for (size_t i = 0; i < _current_clicked_helpers.size(); ++i) {
    _current_clicked_helpers[i]->GetNode().SetActive(static_cast<int>(i) == enableId);
  }
}

void ScrollRectSelectHelper::UpdateHelper() { UpdateContent(); }

void ScrollRectSelectHelper::ScrollToPosition(float position, bool momental) {
  // Two movements at once would both write the view's position.
  _move_to_point_routine.Stop();
  _move_to_point_routine = StartRoutine(momental ? JumpRoutine(position) : AnimateRoutine(position));
}

engine::Routine ScrollRectSelectHelper::JumpRoutine(float position) {
  co_await engine::Wait::NextFrame();
  // Items may have changed during the frame's wait; the position itself was worked out before it.
  UpdateContent();
  if (_scroll_rect != nullptr) _scroll_rect->SetNormalizedPosition(position);
  // Called outright, so the selection does not depend on the view reporting a change.
  SelectCurrentObject();
}

engine::Routine ScrollRectSelectHelper::AnimateRoutine(float position) {
  if (_scroll_rect == nullptr) co_return;
  // Starts from where the view is now, so a glide that replaces another goes on without a leap.
  const float start = _scroll_rect->NormalizedPosition();
  const engine::FrameTime& time = GetScene().Time();
  float t = 0;
  while (t < 1) {
    // The glide lasts 1 / scrollSpeed seconds whatever the distance: 1 takes a second, 2 half a
    // second. scrollSpeed must be above zero or t never reaches 1; the cap keeps the last step
    // from passing the target.
    t = std::min(1.0f, t + scrollSpeed * static_cast<float>(time.DeltaTime()));
    _scroll_rect->SetNormalizedPosition(Lerp(start, position, t));
    co_await engine::Wait::NextFrame();
  }
  SelectCurrentObject();
}

float ScrollRectSelectHelper::DistanceTo(const ScrollClickedObjectHelper& item) const {
  const engine::PointF a = GetNode().LocalToWorld().Apply({0, focusY});
  const engine::PointF b = item.GetNode().WorldPosition();
  return std::hypot(a.x - b.x, a.y - b.y);
}

int ScrollRectSelectHelper::IndexOf(const ScrollClickedObjectHelper* item) const {
  const auto found = std::find(_current_clicked_helpers.begin(), _current_clicked_helpers.end(), item);
  return found == _current_clicked_helpers.end() ? -1 : static_cast<int>(found - _current_clicked_helpers.begin());
}

void ScrollRectSelectHelper::SelectCurrentObject() {
  const int c = ItemCount();
  if (c == 0 || _scroll_rect == nullptr) return;
  const float scaled = _scroll_rect->NormalizedPosition() * static_cast<float>(c - 1);
  // With 5 items, position 0.6 gives 2.4 and so item 2. The clamp covers a view pulled past its
  // end: 1.2 gives 4.8, rounds to 5 and becomes 4.
  const int n = std::clamp(static_cast<int>(std::nearbyint(scaled)), 0, c - 1);  // halves to even
  ScrollClickedObjectHelper* item = _current_clicked_helpers[static_cast<size_t>(n)];
  // Between items the last selection stands.
  if (DistanceTo(*item) > selectDist) return;
  _scroll_index = n;
  // Called before _current_selected changes, so a handler can still read the previous item from
  // CurrentSelected(). It is called at each position change with an item in reach, so the same
  // item can be reported repeatedly.
  if (onObjectSelected) onObjectSelected(*item);
  _current_selected = item;
}

void ScrollRectSelectHelper::OnPositionChanged() {
  SelectCurrentObject();
  const engine::RectF view = GetNode().ScreenRect();
  for (ScrollClickedObjectHelper* item : _current_clicked_helpers) {
    // t is 0 at the focus and 1 from maxDist outwards. With the defaults an item 350 units away
    // has t = 0.5, opacity 0.75 and scale 0.9. A maxDist of zero or less counts as far away and
    // avoids the division.
    const float t = std::clamp(maxDist > 0 ? DistanceTo(*item) / maxDist : 1.0f, 0.0f, 1.0f);
    item->UpdateAlpha(Lerp(maxScale, minAlpfa, t));
    item->UpdateScale(Lerp(maxScale, minScale, t));
    // An item wholly outside the list would be clipped away: it is not drawn.
    engine::Node& node = item->GetNode();
    // Comes after UpdateScale, so the overlap is tested on the item's new size.
    node.SetAlpha(Overlap(view, node.ScreenRect()) ? 1.0f : 0.0f);
  }
}

void ScrollRectSelectHelper::UpdateContent() {
  if (_scroll_rect == nullptr) _scroll_rect = GetComponent<engine::ScrollView>();
  if (_scroll_rect == nullptr) {
    engine::log::Error("Scroll Rect not found on ScrollRectSelectHelper ({})", GetNode().Path());
    return;
  }
  _current_clicked_helpers.clear();
  if (engine::Node* content = _scroll_rect->Content()) {
    _current_clicked_helpers = content->GetComponentsInChildren<ScrollClickedObjectHelper>();
  }
  for (ScrollClickedObjectHelper* item : _current_clicked_helpers) {
    // Items already hooked are skipped, so repeated calls set each one's tap handler once.
    if (std::find(all_clicked_helpers.begin(), all_clicked_helpers.end(), item) != all_clicked_helpers.end()) {
      continue;
    }
    item->OnScroolObjectClick = [this](ScrollClickedObjectHelper& tapped) { OnSelectedObject(tapped); };
    all_clicked_helpers.push_back(item);
  }
  // Styles new items at once, without waiting for the view to move.
  if (!_current_clicked_helpers.empty()) OnPositionChanged();
}

void ScrollRectSelectHelper::OnSelectedObject(ScrollClickedObjectHelper& item) {
  const int n = IndexOf(&item);
  // An item hooked earlier may no longer be in the current list; its tap is ignored.
  if (n < 0) return;
  _current_selected = &item;
  _scroll_index = n;
  ScrollToPosition(PositionOf(n), false);
}

void ScrollRectSelectHelper::OnBeginDrag(const engine::PointerEventData& data) { _start_drag_pos = data.position; }

void ScrollRectSelectHelper::OnEndDrag(const engine::PointerEventData& data) {
  // Ends the view's own movement so that it does not work against the glide started below.
  if (_scroll_rect != nullptr) _scroll_rect->StopMovement();
  // Window pixels grow downwards: flip to y up.
  const engine::PointF d{data.position.x - _start_drag_pos.x, -(data.position.y - _start_drag_pos.y)};
  const int c = ItemCount();
  bool wrapped = false;
  // Both sides are squared: the default 2500 means more than 50 pixels. The length counts sideways
  // movement, but only y picks the direction: from y = 300 to 380, d.y is -80 and the list steps
  // to the next item.
  if (d.x * d.x + d.y * d.y > sqrMinDist && c > 0) {
    if (d.y < 0) {
      if (_scroll_index < c - 1) {
        ++_scroll_index;
      } else if (infinity) {
        _scroll_index = 0;
        // A wrap jumps, as a glide would run back through the whole list.
        wrapped = true;
      }
    } else if (d.y > 0) {
      if (_scroll_index > 0) {
        --_scroll_index;
      } else if (infinity) {
        _scroll_index = c - 1;
        wrapped = true;
      }
    }
  }
  _scroll_index = std::clamp(_scroll_index, 0, std::max(0, c - 1));
  // Short drags end here too, so the list glides back to rest on an item.
  ScrollToPosition(PositionOf(_scroll_index), wrapped);
}

void ScrollRectSelectHelper::OnScroll(const engine::PointerEventData& data) {
  // Only the wheel is checked here: SelectNext and SelectPrevios still work when called directly,
  // as NextMapRoutine does after turning interaction off.
  if (!Interactable()) return;
  if (data.wheel_delta.y > 0) {
    SelectPrevios();
  } else if (data.wheel_delta.y < 0) {
    SelectNext();
  }
}

}  // namespace Tavrix
