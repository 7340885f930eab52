#pragma once
// Taps on the player's village open the upgrade popup at the tapped
// building's row. The buildings catch no taps themselves (a button on a
// building would swallow the swipes that start on it): presses reach the
// screens' swipe surface, and one that ends less than Kit::SWIPE_MIN_PIXELS
// from where it began, as the screen switcher tells a tap from a swipe, is
// a tap. A tap inside the drawn village on a building or its plot (built or
// not) sends DoOpenUpgradePopup with that building number; the popup
// decides whether it may open.
//
// Scene wiring: `surface`, the node of the swipe surface's PointerReceiver;
// the BuildingSceneHelper on the same node gives the level drawn now.

#include <optional>

#include "core/injectable.h"
#include "engine/base/geometry.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace Tavrix {

class EventManager;

class VillageTaps : public engine::Component, public IInjectable {
 public:
  void Inject(Container& container) override;

  engine::Node* surface = nullptr;

  // The building a tap at window pixel `pixels` opens; none off the village.
  std::optional<int> BuildingAt(engine::PointF pixels) const;

 protected:
  void Start() override;

 private:
  void OnUp(engine::PointF pixels);

  EventManager* _event_manager = nullptr;
  std::optional<engine::PointF> _pressed_at;
  engine::Connection _down, _up;
};

}  // namespace Tavrix
