#pragma once
// The header's coin counter, the one place the game shows the balance: on
// every screen, counting to each new balance in one second
// (SoftMoneyUpdateEvent); a balance that changes while the header is hidden
// (under a mini-game) is set at once. Dump entry "HeaderCoins":
// {"Shown", "Coins"}.

#include <nlohmann/json.hpp>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class StateDump;
}  // namespace engine

namespace Tavrix {
class EconomyManager;
}  // namespace Tavrix

namespace Tavrix::Scene::Kit {
class CountingLabel;
}  // namespace Tavrix::Scene::Kit

namespace Tavrix::UI {

class HeaderCoins final : public engine::Component, public IInjectable {
 public:
  static constexpr double COUNT_SECONDS = 1.0;
  ~HeaderCoins() override;

  // Set by the scene.
  engine::Node* Pill = nullptr;                // the counter's pill
  Scene::Kit::CountingLabel* Count = nullptr;  // the balance

  void Inject(Container& container) override;
  bool IsShown() const;
  nlohmann::ordered_json DumpState() const;

 protected:
  void Start() override;

 private:
  void OnSoftMoneyUpdate();

  Subscriptions _subs;
  EconomyManager* _economy = nullptr;
  engine::StateDump* _dump = nullptr;
};

}  // namespace Tavrix::UI
