#pragma once
// The badge on the build button: shown while some building of the player's
// current map has a next level (or a repair) the coins can pay.

#include "core/injectable.h"
#include "core/subscriptions.h"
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

 private:
  void Evaluate();
  void OnSoftMoneyUpdate() { Evaluate(); }
  void OnStarsUpdate() { Evaluate(); }

  Subscriptions _subs;
  MapManager* _map_manager = nullptr;
  EconomyManager* _economy_manager = nullptr;
};

}  // namespace Tavrix
