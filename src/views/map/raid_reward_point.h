#pragma once
// A dig spot on the ground of a rival village in a raid. Hidden until
// InitReward arms it; the first tap calls the handler (the raid manager's
// ApplyRaidReward) once: coins play the coin burst, an empty dig shows the
// empty hole; either way the spot hides two seconds later. EndRaidEvent
// hides every spot that was not dug.
//
// Scene wiring: a Button and an Image on the same node, `noCoinObj` and
// `moneyParticle` set by the template.

#include <functional>
#include <optional>

#include "raid/raid_reward.h"
#include "views/map/reward_point.h"

namespace engine {
class Node;
}

namespace Tavrix::Raid {

class RaidRewardPoint : public RewardPoint {
 public:
  using Handler = std::function<std::optional<RaidReward>()>;

  RaidRewardPoint() : RewardPoint("RaidRewardPoint") {}

  void InitReward(Handler onClick);

  engine::Node* noCoinObj = nullptr;

 protected:
  bool Collect() override;
  void BeforeHide() override;
  void SubscribeEnd(Subscriptions& subs) override;

 private:
  Handler _on_click;
};

}  // namespace Tavrix::Raid
