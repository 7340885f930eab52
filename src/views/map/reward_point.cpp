/*
 * Takes a point from armed to hidden. Arm shows it and clears _clicked, the first OnClick sets
 * _clicked and runs the subclass's Collect, and then HideLater or an immediate hide ends it. The
 * end event reaches HideUntapped, which acts only while _clicked is false.
 */
#include "views/map/reward_point.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"

namespace Tavrix::Raid {

void RewardPoint::Inject(Container& container) { _subs.Bind(container.Resolve<EventManager>()); }

void RewardPoint::Awake() {
  _button = GetComponent<engine::Button>();
  _image = GetComponent<engine::Image>();
  if (_button != nullptr) {
    _button->AddListener([this] { OnClick(); });
  } else {
    engine::log::Error("{}: no Button on {}", _kind, GetNode().Path());
  }
  // Needs _subs bound by Inject beforehand.
  SubscribeEnd(_subs);
}

void RewardPoint::Arm() {
  _clicked = false;
  GetNode().SetActive(true);
  // StartTapEffects switched the image off on the previous tap.
  if (_image != nullptr) _image->SetEnabled(true);
}

void RewardPoint::OnClick() {
  if (_clicked) return;
  // Set before Collect, so a tap or end event raised during it finds the point already taken.
  _clicked = true;
  if (Collect()) {
    StartRoutine(HideLater());
  } else {
    GetNode().SetActive(false);
  }
}

void RewardPoint::StartTapEffects(int coins) {
  if (_image != nullptr) _image->SetEnabled(false);
  if (moneyParticle != nullptr && coins > 0) moneyParticle->Burst(coins);
}

engine::Routine RewardPoint::HideLater() {
  co_await engine::Wait::Seconds(HIDE_DELAY);
  // The routine stops with the component, so the node still exists here.
  BeforeHide();
  GetNode().SetActive(false);
}

void RewardPoint::HideUntapped() {
  // A tapped point is left to HideLater, so its effects can finish.
  if (!_clicked) GetNode().SetActive(false);
}

}  // namespace Tavrix::Raid
