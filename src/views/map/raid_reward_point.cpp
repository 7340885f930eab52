#include "views/map/raid_reward_point.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "events/raid_events.h"

namespace Tavrix::Raid {
namespace {
constexpr int MONEY_BURST = 18;
}  // namespace

void RaidRewardPoint::Inject(Container& container) { _subs.Bind(container.Resolve<EventManager>()); }

void RaidRewardPoint::Awake() {
  _button = GetComponent<engine::Button>();
  _image = GetComponent<engine::Image>();
  if (_button != nullptr) {
    _button->AddListener([this] { OnClick(); });
  } else {
    engine::log::Error("RaidRewardPoint: no Button on {}", GetNode().Path());
  }
  _subs.Subscribe<Events::EndRaidEvent>(this, &RaidRewardPoint::OnEndRaid);
}

void RaidRewardPoint::InitReward(Handler onClick) {
  _clicked = false;
  _on_click = std::move(onClick);
  GetNode().SetActive(true);
  if (noCoinObj != nullptr) noCoinObj->SetActive(false);
  if (_image != nullptr) _image->SetEnabled(true);
}

void RaidRewardPoint::OnClick() {
  if (_clicked) return;
  _clicked = true;
  // No handler counts as an empty dig.
  const std::optional<RaidReward> reward = _on_click ? _on_click() : std::nullopt;
  StartRoutine(reward ? RewardCorotine() : NoCoinCorotine());
}

engine::Routine RaidRewardPoint::RewardCorotine() {
  if (_image != nullptr) _image->SetEnabled(false);
  if (moneyParticle != nullptr) moneyParticle->Burst(MONEY_BURST);
  co_await engine::Wait::Seconds(HIDE_DELAY);
  GetNode().SetActive(false);
}

engine::Routine RaidRewardPoint::NoCoinCorotine() {
  if (_image != nullptr) _image->SetEnabled(false);
  if (noCoinObj != nullptr) noCoinObj->SetActive(true);
  co_await engine::Wait::Seconds(HIDE_DELAY);
  if (noCoinObj != nullptr) noCoinObj->SetActive(false);
  GetNode().SetActive(false);
}

void RaidRewardPoint::OnEndRaid() {
  if (!_clicked) GetNode().SetActive(false);
}

}  // namespace Tavrix::Raid
