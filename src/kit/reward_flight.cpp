/*
 * Builds one sequence that launches icons along curved paths and reports each landing, and keeps a
 * counter's share of a reward still in the air. RewardArrival::Fly wraps FlyReward's landing
 * callback to lower _pending and then run the owner's callback. Land completes the sequence early,
 * with _quiet holding the owner's callback back. The shared _alive flag lets a landing that comes
 * after the owner's destruction return before touching it.
 */
#include "kit/reward_flight.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/tween_helper.h"
#include "engine/anim/property_tween.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "kit/layers.h"

namespace Tavrix::Scene::Kit {

int FlightIcons(int amount, int big, int least, int most) {
  if (amount <= 0) return 0;
  if (big <= 0 || amount >= big) return most;
  const double share = static_cast<double>(amount) / big;
  // With the default limits, 50 of 100 gives 4 + round(0.5 * 8) = 8 icons, and 1 of 100 gives 4 +
  // round(0.08) = 4.
  return std::clamp(least + static_cast<int>(std::lround(share * (most - least))), least, most);
}

engine::PointF CanvasCentre(const engine::Scene& scene) {
  const engine::RectF canvas = scene.GetCanvas().ReferenceRect();
  return {canvas.x + canvas.w / 2, canvas.y + canvas.h / 2};
}

bool InSight(const engine::Node& node) {
  if (!node.ActiveInHierarchy() || node.HierarchyAlpha() < 0.5f) return false;
  const engine::RectF canvas = node.GetScene().GetCanvas().ScreenRect();
  const engine::RectF rect = node.ScreenRect();
  const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
  // Only the centre counts: a node partly off the canvas passes while its middle is on it.
  return canvas.Contains({cx, cy});
}

engine::SequencePtr FlyReward(engine::Scene& scene, const RewardFlight& flight) {
  engine::SequencePtr seq = TweenHelper::CreateSequence();
  const int count = std::max(1, flight.count);
  engine::Node* layer = flight.to != nullptr ? scene.Find(Layer::Flights) : nullptr;
  const engine::PointF to = flight.to != nullptr ? flight.to->WorldPosition() : flight.from;
  // The gaps lie between launches, hence count - 1: 8 icons leave 0.45 / 7 = about 0.064 s apart,
  // and the last lands at 0.45 + 0.6 = 1.05 s.
  const double step = count > 1 ? RewardFlight::LAUNCH_SECONDS / (count - 1) : 0;
  // One copy shared by the landing callbacks, as flight is only a reference and may be gone when
  // they run.
  auto onLand = std::make_shared<std::function<void(int, int)>>(flight.onLand);
  for (int i = 0; i < count; ++i) {
    const double launch = step * i;
    if (layer != nullptr) {
      engine::Node& icon = layer->AddChild("flying_" + flight.picture);
      icon.SetFixed({0.5f, 0.5f}, flight.size);
      icon.AddComponent<engine::Image>(flight.picture).SetRaycastTarget(false);
      icon.SetWorldPosition(flight.from);
      icon.SetActive(false);  // until its launch
      // Each icon takes its own bend of the arc, alternating sides, so the
      // stream reads as many coins rather than one.
      const float side = (i % 2 == 0 ? 1.0f : -1.0f) * (60.0f + 25.0f * static_cast<float>(i % 3));
      // side runs 60, -85, 110, -60, 85, -110 and then repeats; its size is also added to the
      // bend's y, whichever side it takes.
      const engine::PointF mid{(flight.from.x + to.x) / 2 + side, (flight.from.y + to.y) / 2 + std::abs(side)};
      engine::Node* node = &icon;
      const auto life = icon.Lifetime();
      seq->InsertCallback(launch, [node, life] {
        if (!life.expired()) node->SetActive(true);
      });
      seq->Insert(launch, engine::tween::Counter(
                              0.0f, 1.0f, RewardFlight::FLY_SECONDS,
                              [node, from = flight.from, mid, to](float t) {
                                // A quadratic curve through the bend; the icon
                                // shrinks into the counter at the end.
                                const float u = 1 - t;
                                node->SetWorldPosition({u * u * from.x + 2 * u * t * mid.x + t * t * to.x,
                                                        u * u * from.y + 2 * u * t * mid.y + t * t * to.y});
                                const float scale = t < 0.8f ? 1.0f : 1.0f - (t - 0.8f) * 2.5f;
                                node->SetLocalScale({scale, scale});
                              },
                              life)
                              .SetEase(engine::Ease::InOutQuad));
      seq->InsertCallback(launch + RewardFlight::FLY_SECONDS, [node, life] {
        if (!life.expired()) node->Destroy();
      });
    }
    seq->InsertCallback(launch + RewardFlight::FLY_SECONDS, [onLand, i, count] {
      if (*onLand) (*onLand)(i + 1, count);
    });
  }
  seq->Play();
  return seq;
}

void RewardArrival::Fly(engine::Scene& scene, RewardFlight flight, int amount, std::function<void()> changed) {
  Land();
  if (amount <= 0) return;
  _pending = amount;
  flight.onLand = [this, alive = _alive, amount, changed = std::move(changed)](int landed, int count) {
    if (!*alive) return;
    // Multiplied before dividing, in 64 bits so a large amount does not overflow. With amount 100
    // and count 8, the third landing leaves 100 - 37 = 63, and the last leaves exactly 0.
    _pending = amount - static_cast<int>(static_cast<int64_t>(amount) * landed / count);
    if (changed && !_quiet) changed();
  };
  _seq = FlyReward(scene, flight);
}

// _alive goes false before Land, so the callbacks that Land sets off return at once.
RewardArrival::~RewardArrival() {
  *_alive = false;
  Land();
}

void RewardArrival::Land() {
  _pending = 0;
  if (_seq == nullptr) return;
  // Completed with its callbacks, so the icons go; the counter is not told
  // (it may be going, with its labels).
  engine::SequencePtr seq = std::move(_seq);
  _quiet = true;
  TweenHelper::ResetSequence(seq, true, true);
  _quiet = false;
}

}  // namespace Tavrix::Scene::Kit
