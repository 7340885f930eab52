#pragma once
// The used-dig marks of a raid: every mark hidden when a raid or an attack
// starts; after each dig (coins or not) marks 0 .. digs used - 1 show.

#include <vector>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Raid {

class RaidManager;

class RaidTrysCountHelper : public engine::Component, public IInjectable {
 public:
  // One mark per dig, in order; at least the raid's TryCount of them.
  std::vector<engine::Node*> tryObjs;

  void Inject(Container& container) override;
  void OnInject() override;

 private:
  void HideAll();
  void ShowUsed();

  Subscriptions _subs;
  RaidManager* _raidManager = nullptr;
};

}  // namespace Tavrix::Raid
