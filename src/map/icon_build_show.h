#pragma once
// The badge on the build button: shown while some building of the player's
// current map has a next level (or a repair) the coins can pay.

#include "core/injectable.h"
#include "engine/scene/component.h"

namespace Tavrix {

class EconomyManager;
class EventManager;
class MapManager;

class IconBuildShow : public engine::Component, public IInjectable {
 public:
  void Inject(Container& container) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Evaluate();
  void OnSoftMoneyUpdate() { Evaluate(); }
  void OnStarsUpdate() { Evaluate(); }

  EventManager* _event_manager = nullptr;
  MapManager* _map_manager = nullptr;
  EconomyManager* _economy_manager = nullptr;
  bool _subscribed = false;
};

}  // namespace Tavrix
