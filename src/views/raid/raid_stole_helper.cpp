/*
 * Keeps a running sum of the coins stolen in the current raid and counts the label up to it.
 * StartRaidEvent zeroes the sum and shows the node, each applied reward adds to it, and
 * StartAttackEvent hides the node.
 */
#include "views/raid/raid_stole_helper.h"

#include <charconv>
#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/tween_helper.h"
#include "engine/anim/property_tween.h"
#include "engine/scene/node.h"
#include "engine/ui/text_label.h"
#include "events/raid_events.h"

namespace Tavrix::Raid {

namespace {
// The number a label shows; 0 when it is not one.
int LabelNumber(const engine::TextLabel* label) {
  if (label == nullptr) return 0;
  const std::string& text = label->Text();
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "120" gives 120, while "120 c" or an empty text gives 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}
}  // namespace

void RaidStoleHelper::Inject(Container& container) { _subs.Bind(container.Resolve<EventManager>()); }

void RaidStoleHelper::OnInject() {
  _subs.Subscribe<Events::RaidRewardAppliedEvent>(this, &RaidStoleHelper::OnRaidRewardApplied);
  _subs.Subscribe<Events::StartRaidEvent>(this, &RaidStoleHelper::OnStartRaid);
  _subs.Subscribe<Events::StartAttackEvent>(this, &RaidStoleHelper::OnStartAttack);
  // Hidden only after subscribing, since OnStartRaid is what shows it again.
  GetNode().SetActive(false);
}

void RaidStoleHelper::OnDisable() {
  TweenHelper::ResetSequence(_seq);
  _seq.reset();
}

void RaidStoleHelper::ShowZero() {
  TweenHelper::ResetSequence(_seq, false);
  _seq.reset();
  _soft_stole = 0;
  if (stoleText != nullptr) stoleText->SetText("0");
}

void RaidStoleHelper::OnStartAttack() { GetNode().SetActive(false); }

void RaidStoleHelper::OnStartRaid() {
  // Zeroed before the node is shown, so the last raid's total does not appear.
  ShowZero();
  GetNode().SetActive(true);
}

void RaidStoleHelper::OnRaidRewardApplied(const Events::RaidRewardAppliedEvent& applied) {
  if (!applied.Reward) return;
  // Added even without a label, so the sum stays right. Rewards of 30 and then 50 count from 0 to
  // 30, then from 30 to 80.
  _soft_stole += applied.Reward->RewardSoft;
  if (stoleText == nullptr) return;
  // A count still running jumps to its end first; the new one starts from
  // there.
  _seq = TweenHelper::ReplaceSequence(_seq);
  engine::TextLabel* label = stoleText;
  // The setter captures the label rather than this component, and the label's lifetime is handed
  // over with it.
  _seq->Append(engine::tween::Counter(
      LabelNumber(label), _soft_stole, COUNT_SECONDS, [label](int value) { label->SetText(std::to_string(value)); },
      label->Lifetime()));
}

}  // namespace Tavrix::Raid
