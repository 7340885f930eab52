/*
 * Supplies the raid's part of a RewardPoint: the stored handler's answer to a tap picks the coin
 * burst or the empty hole.
 */
#include "views/map/raid_reward_point.h"

#include "engine/scene/node.h"
#include "events/raid_events.h"

namespace Tavrix::Raid {
namespace {
constexpr int MONEY_BURST = 18;
}  // namespace

void RaidRewardPoint::SubscribeEnd(Subscriptions& subs) {
  subs.Subscribe<Events::EndRaidEvent>(this, &RaidRewardPoint::HideUntapped);
}

void RaidRewardPoint::InitReward(Handler onClick) {
  _on_click = std::move(onClick);
  Arm();
  // A spot armed again must not show the hole of an earlier dig.
  if (noCoinObj != nullptr) noCoinObj->SetActive(false);
}

bool RaidRewardPoint::Collect() {
  // No handler counts as an empty dig.
  const std::optional<RaidReward> reward = _on_click ? _on_click() : std::nullopt;
  if (reward) {
    StartTapEffects(MONEY_BURST);
  } else {
    StartTapEffects(0);
    if (noCoinObj != nullptr) noCoinObj->SetActive(true);
  }
  // True for an empty dig too, so the hole stays visible for HIDE_DELAY.
  return true;
}

void RaidRewardPoint::BeforeHide() {
  if (noCoinObj != nullptr) noCoinObj->SetActive(false);
}

}  // namespace Tavrix::Raid
