#pragma once
// The used-dig marks of a raid: every mark hidden when a raid or an attack
// starts; after each dig (coins or not) marks 0 .. digs used - 1 show.

#include <vector>

#include "core/injectable.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix {
class EventManager;
}  // namespace Tavrix

namespace Tavrix::Raid {

class RaidManager;

class RaidTrysCountHelper : public engine::Component, public IInjectable {
 public:
  // One mark per dig, in order; at least the raid's TryCount of them.
  std::vector<engine::Node*> tryObjs;

  ~RaidTrysCountHelper() override;
  void Inject(Container& container) override;
  void OnInject() override;

 protected:
  void OnDestroy() override;

 private:
  void HideAll();
  void ShowUsed();

  EventManager* _eventManager = nullptr;
  RaidManager* _raidManager = nullptr;
  bool _subscribed = false;
};

}  // namespace Tavrix::Raid
