#pragma once
// The raid target's plate: its name and the most coins it can give, shown
// from the first frame and again as every raid starts, so the raided rival
// stays on screen with the result.

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace Tavrix::Raid {

class RaidManager;

class RaidTargetHelper : public engine::Component, public IInjectable {
 public:
  engine::TextLabel* namelabel = nullptr;
  engine::TextLabel* rewardLabel = nullptr;

  void Inject(Container& container) override;
  void Refresh();

 protected:
  void Start() override;

 private:
  Subscriptions _subs;
  RaidManager* _raidManager = nullptr;
};

}  // namespace Tavrix::Raid
