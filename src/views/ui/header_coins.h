#pragma once
// The header's coin counter, the one place the game shows the balance: on
// every screen, counting to each new balance in one second
// (SoftMoneyUpdateEvent); a balance that changes while the header is hidden
// (under a mini-game) is set at once. A reward shown arriving
// (RewardFlightEvent) flies coins from where it was won to the pill, and
// the count holds back what is still in the air. Dump entry "HeaderCoins":
// {"Shown", "Coins", "Incoming" (coins still flying to it)}.

#include <nlohmann/json.hpp>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"
#include "kit/reward_flight.h"

namespace engine {
class Node;
class StateDump;
}  // namespace engine

namespace Tavrix {
class EconomyManager;
namespace Events {
struct RewardFlightEvent;
}
}  // namespace Tavrix

namespace Tavrix::Scene::Kit {
class CountingLabel;
}  // namespace Tavrix::Scene::Kit

namespace Tavrix::UI {

class HeaderCoins final : public engine::Component, public IInjectable {
 public:
  static constexpr double COUNT_SECONDS = 1.0;
  // A landing's share of a reward counts up in this time; a reward of
  // BIG_REWARD coins or more flies the most coins.
  static constexpr double LAND_COUNT_SECONDS = 0.12;
  static constexpr int BIG_REWARD = 20000;
  ~HeaderCoins() override;

  // Set by the scene.
  engine::Node* Pill = nullptr;                // the counter's pill
  Scene::Kit::CountingLabel* Count = nullptr;  // the balance

  void Inject(Container& container) override;
  bool IsShown() const;
  nlohmann::ordered_json DumpState() const;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void OnSoftMoneyUpdate();
  void OnRewardFlight(const Events::RewardFlightEvent& reward);
  // The balance less the coins still flying to the pill.
  int Landed() const;

  Subscriptions _subs;
  EconomyManager* _economy = nullptr;
  engine::StateDump* _dump = nullptr;
  Scene::Kit::RewardArrival _arrival;
};

}  // namespace Tavrix::UI
