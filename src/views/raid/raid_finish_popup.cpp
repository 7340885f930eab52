#include "views/raid/raid_finish_popup.h"

#include <fmt/format.h>

#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "core/tween_helper.h"
#include "economy/economy_manager.h"
#include "engine/anim/node_tweens.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/raid_events.h"
#include "kit/queue_task.h"
#include "kit/localized_text.h"
#include "raid/raid_view_keys.h"
#include "sound/play_sound.h"

namespace Tavrix::Raid {

namespace {
constexpr const char* DUMP_NAME = "RaidFinishPopup";

TextRef WithCoins(const char* key, int32_t coins) { return Scene::Kit::Key(key, {coins}); }
}  // namespace

// The popup rests inactive and may never wake, and then gets no destroy hook:
// the destructor takes its dump entry away too (the subscriptions and the
// lock go with their members).
RaidFinishPopup::~RaidFinishPopup() { OnDestroy(); }

void RaidFinishPopup::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _subs.Bind(*_eventManager);
  _queueManager = &container.Resolve<QueueManager>();
  _lockManager = &container.Resolve<LockManager>();
  _economyManager = &container.Resolve<EconomyManager>();
  _dump = container.TryResolve<engine::StateDump>();
}

void RaidFinishPopup::OnInject() {
  // Wires once.
  if (_rect_transform != nullptr) return;
  _subs.Subscribe<Events::StartRaidEvent>(this, &RaidFinishPopup::OnStart);
  _subs.Subscribe<Events::StartAttackEvent>(this, &RaidFinishPopup::OnStart);
  _subs.Subscribe<Events::AttackRewardAppliedEvent>(this, &RaidFinishPopup::OnAttackRewardApplied);
  _subs.Subscribe<Events::RaidRewardAppliedEvent>(this, &RaidFinishPopup::OnRaidRewardApplied);
  _subs.Subscribe<Events::EndRaidEvent>(this, &RaidFinishPopup::OnEndRaid);
  _subs.Subscribe<Events::EndAttackEvent>(this, &RaidFinishPopup::OnEndAttack);
  _rect_transform = &GetNode();
  WireClose();
  if (_dump != nullptr) {
    _registered = true;
    _dump->Register(DUMP_NAME, [this] {
      nlohmann::ordered_json state;
      state["Text"] = finishLable != nullptr ? finishLable->Text() : std::string();
      state["Open"] = IsShown() && !_isClose;
      state["Shown"] = IsShown();
      state["IsClose"] = _isClose;
      state["SoftReward"] = _soft_reward;
      state["AnchoredY"] = _rect_transform->AnchoredPosition().y;
      return state;
    });
  }
}

void RaidFinishPopup::OnDestroy() {
  if (_registered) _dump->Unregister(DUMP_NAME);
  _registered = false;
  TweenHelper::ResetSequence(_seq, false);
  _seq.reset();
  _lock.Release();
  _subs.Clear();
}

// Scene code may set closeBtn after adding the component (after injection
// and even after Awake): the button is wired, once, at the latest when the
// popup slides in, before it can be tapped.
void RaidFinishPopup::WireClose() {
  if (_closeWired || closeBtn == nullptr) return;
  closeBtn->AddListener([this] { Close(); });
  _closeWired = true;
}

void RaidFinishPopup::OnDisable() {
  TweenHelper::ResetSequence(_seq);
  _seq.reset();
}

bool RaidFinishPopup::IsShown() const { return _rect_transform != nullptr && _rect_transform->ActiveSelf(); }

void RaidFinishPopup::OnStart() {
  _soft_reward = 0;
  _isClose = false;
}

void RaidFinishPopup::OnAttackRewardApplied(const Events::AttackRewardAppliedEvent& applied) {
  _soft_reward += applied.Reward.RewardSoft;
  if (finishLable != nullptr)
    Scene::Kit::SetText(*finishLable, WithCoins(applied.Reward.Blocked ? BLOCKED_TEXT : WON_TEXT, _soft_reward));
}

void RaidFinishPopup::OnRaidRewardApplied(const Events::RaidRewardAppliedEvent& applied) {
  if (!applied.Reward) return;
  _soft_reward += applied.Reward->RewardSoft;
  if (finishLable != nullptr) Scene::Kit::SetText(*finishLable, WithCoins(WON_TEXT, _soft_reward));
}

void RaidFinishPopup::OnEndRaid() { OnEnd(TypeKey::Of<Events::EndRaidEvent>()); }
void RaidFinishPopup::OnEndAttack() { OnEnd(TypeKey::Of<Events::EndAttackEvent>()); }

void RaidFinishPopup::OnEnd(TypeKey queue) {
  _isClose = false;
  _lock.Take<RaidFinishPopup>(*_lockManager);
  // Kept at once; announced at the close.
  _economyManager->AddSoftMoneyUnannounced(_soft_reward);
  Scene::Kit::AddGuardedTask(
      *_queueManager, *_lockManager, queue, Lifetime(),
      {.Start = [this] { SlideIn(); }, .Time = SHOW_DELAY, .WaitFor = TypeKey::Of<RaidFinishPopup>(), .Priority = 0});
}

void RaidFinishPopup::SlideIn() {
  WireClose();
  engine::Node& rect = *_rect_transform;
  rect.SetActive(true);
  rect.SetAnchoredPosition({rect.AnchoredPosition().x, -rect.RectHeight()});
  _seq = TweenHelper::ReplaceSequence(_seq);
  _seq->Append(engine::tween::AnchoredMoveY(rect, 0.0f, SLIDE_IN_SECONDS));
}

void RaidFinishPopup::Close() {
  if (_isClose) return;
  _isClose = true;
  _lock.Release();
  engine::Node& rect = *_rect_transform;
  _seq = TweenHelper::ReplaceSequence(_seq);
  _seq->Append(engine::tween::AnchoredMoveY(rect, -rect.RectHeight(), SLIDE_OUT_SECONDS));
  engine::Node* node = &rect;
  _seq->AppendCallback([node] { node->SetActive(false); });
  // The coins were credited at the end of the mini-game; the counters learn
  // of them now, as the flying coins would arrive.
  _economyManager->AddSoftMoneyForDelay(0, ANNOUNCE_DELAY);
  PlaySound(*_eventManager, "ClickButton");
}

TypeKey RaidFinishPopupKey() { return TypeKey::Of<RaidFinishPopup>(); }

}  // namespace Tavrix::Raid
