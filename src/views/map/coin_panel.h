#pragma once
// The coin counter of the map screen: shows the balance and, while it is
// shown, counts to each new balance in one second.

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/anim/sequence.h"
#include "engine/scene/component.h"

namespace engine {
class TextLabel;
}

namespace Tavrix {

class EconomyManager;
class EventManager;

class CoinPanel : public engine::Component, public IInjectable {
 public:
  static constexpr float COUNT_TIME = 1.0f;

  void Inject(Container& container) override;

  engine::TextLabel* CountText = nullptr;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void OnSoftMoneyUpdate();

  Subscriptions _subs;
  EconomyManager* _economy_manager = nullptr;
  engine::SequencePtr _seq;
};

}  // namespace Tavrix
