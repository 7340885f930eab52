#pragma once
// The stolen-coins counter of a raid: hidden until a raid starts (and during
// attacks), "0" at the start of a raid, and on every coin dig it counts from
// the number it shows to the raid's total in one second. The haul stays on
// screen with the result until the next raid starts.

#include <cstdint>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/anim/sequence.h"
#include "engine/scene/component.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace Tavrix {
namespace Events {
struct RaidRewardAppliedEvent;
}  // namespace Events
}  // namespace Tavrix

namespace Tavrix::Raid {

class RaidStoleHelper : public engine::Component, public IInjectable {
 public:
  static constexpr double COUNT_SECONDS = 1;

  engine::TextLabel* stoleText = nullptr;

  void Inject(Container& container) override;
  void OnInject() override;

  int32_t SoftStole() const { return _soft_stole; }

 protected:
  void OnDisable() override;

 private:
  void OnRaidRewardApplied(const Events::RaidRewardAppliedEvent& applied);
  void OnStartRaid();
  void OnStartAttack();
  void ShowZero();

  Subscriptions _subs;
  int32_t _soft_stole = 0;
  engine::SequencePtr _seq;
};

}  // namespace Tavrix::Raid
