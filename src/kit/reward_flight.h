#pragma once
// Reward icons flying to their counter, so a player sees what was won arrive
// where it is counted. `count` copies of `picture` leave `from` one after
// another, arc to the centre of `to` and shrink into it; `onLand(landed,
// count)` runs as each one arrives (landed = 1 .. count), so the counter can
// count up with them. The icons are drawn in the flights layer
// (Layer::Flights, above every popup and window), catch no taps and are
// gone when they land.
//
//   _flight = Kit::FlyReward(scene, {.picture = "coin", .count = 8, .from = plate.WorldPosition(),
//                                    .to = &pill, .onLand = [this](int k, int n) { ... }});
//
// The sequence returned is the caller's, one per animation (TweenHelper):
// completing it with its callbacks lands every icon at once. Without the
// flights layer (a bare test scene) nothing flies and the landings run on
// the sequence's timing all the same.

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/sequence.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace Tavrix::Scene::Kit {

struct RewardFlight {
  static constexpr double FLY_SECONDS = 0.6;      // one icon's way
  static constexpr double LAUNCH_SECONDS = 0.45;  // from the first launch to the last

  std::string picture;
  engine::SizeF size{96, 96};
  int count = 8;
  engine::PointF from;            // world point (canvas units)
  const engine::Node* to = nullptr;  // lands at its centre; none: nothing flies
  std::function<void(int landed, int count)> onLand;
};

// Icons for a reward of `amount` of a kind whose big wins are `big`: at
// least `least`, one more per step towards `most`.
int FlightIcons(int amount, int big, int least = 4, int most = 12);

engine::SequencePtr FlyReward(engine::Scene& scene, const RewardFlight& flight);

// The middle of the canvas as a world point: where the reward popups stand.
engine::PointF CanvasCentre(const engine::Scene& scene);

// Whether a counter's node can be seen now: active, not faded out and on
// the canvas.
bool InSight(const engine::Node& node);

// A counter's share of a reward still in the air: the counter shows its
// value less Pending(), so it counts up as the icons land. Fly starts the
// icons for `amount` (a flight still going lands at once first) and runs
// `changed` after each landing; Land lands everything now without telling
// the counter (one that is disabled or destroyed, or about to show a new
// flight).
class RewardArrival {
 public:
  RewardArrival() = default;
  RewardArrival(const RewardArrival&) = delete;
  RewardArrival& operator=(const RewardArrival&) = delete;
  // The icons go; the owner, being destroyed, hears of no more landings.
  ~RewardArrival();

  void Fly(engine::Scene& scene, RewardFlight flight, int amount, std::function<void()> changed);
  void Land();
  int Pending() const { return _pending; }
  bool Flying() const { return _pending > 0; }

 private:
  engine::SequencePtr _seq;
  int _pending = 0;
  bool _quiet = false;  // landing everything at once: `changed` is not run
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tavrix::Scene::Kit
