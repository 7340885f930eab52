/*
 * Pairs each press on the swipe surface with the release that follows and, when the two lie close
 * together, asks the drawn level which building is there. Start connects the two signals,
 * `_pressed_at` carries the press between them, and OnUp sends the event.
 */
#include "views/map/village_taps.h"

#include <cmath>

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/pointer_receiver.h"
#include "engine/scene/scene.h"
#include "events/map_events.h"
#include "kit/pointer.h"
#include "views/map/building_scene_helper.h"
#include "views/map/map_level_helper.h"

namespace Tavrix {

void VillageTaps::Inject(Container& container) { _event_manager = &container.Resolve<EventManager>(); }

void VillageTaps::Start() {
  auto* receiver = surface != nullptr ? surface->GetComponent<engine::PointerReceiver>() : nullptr;
  if (receiver == nullptr) {
    engine::log::Error("VillageTaps: {} has no swipe surface to listen to", GetNode().Path());
    return;
  }
  _down = receiver->OnPointerDownEvent.Connect([this](engine::PointF p) { _pressed_at = p; });
  _up = receiver->OnPointerUpEvent.Connect([this](engine::PointF p) { OnUp(p); });
}

void VillageTaps::OnUp(engine::PointF pixels) {
  const std::optional<engine::PointF> from = _pressed_at;
  // Cleared before the checks below, so a press serves one release at most and a release without a
  // press does nothing.
  _pressed_at.reset();
  if (!from || !GetNode().ActiveInHierarchy()) return;
  // The straight distance counts: 3 pixels across and 4 down make 5. A distance equal to the limit
  // is already a swipe.
  if (std::hypot(pixels.x - from->x, pixels.y - from->y) >= Scene::Kit::SWIPE_MIN_PIXELS) return;  // a swipe
  const std::optional<int> building = BuildingAt(pixels);
  if (!building) return;
  Events::DoOpenUpgradePopup open;
  open.BuildingNum = *building;
  _event_manager->Send(open);
}

std::optional<int> VillageTaps::BuildingAt(engine::PointF pixels) const {
  // Only where the village is drawn: not beyond the canvas, and not while
  // the column shows another screen over that point.
  if (!GetScene().GetCanvas().ScreenRect().Contains(pixels) || !GetNode().ContainsScreenPoint(pixels)) return {};
  // Looked up on every tap, since the holder's level can change or be absent.
  const auto* holder = GetComponent<BuildingSceneHelper>();
  const MapLevelHelper* level = holder != nullptr ? holder->Level() : nullptr;
  if (level == nullptr) return {};
  return level->BuildingAtTap(pixels);
}

}  // namespace Tavrix
