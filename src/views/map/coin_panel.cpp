/*
 * Shows the coin balance and animates changes to it. The label's text serves as the starting point
 * of each count, so a change arriving midway goes on from the number on show. When the panel is
 * inactive or disabled, the balance is written directly.
 */
#include "views/map/coin_panel.h"

#include <charconv>
#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/tween_helper.h"
#include "economy/economy_manager.h"
#include "engine/anim/property_tween.h"
#include "engine/ui/text_label.h"
#include "events/economy_events.h"

namespace Tavrix {
namespace {

// The number the label shows; 0 when it is not a whole number.
int Shown(const engine::TextLabel& label) {
  const std::string& text = label.Text();
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse: "12a" stops before its end and gives 0, as does an empty label.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void CoinPanel::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _economy_manager = &container.Resolve<EconomyManager>();
}

void CoinPanel::Start() {
  _subs.Subscribe<Events::SoftMoneyUpdateEvent>(this, &CoinPanel::OnSoftMoneyUpdate);
  if (CountText != nullptr) CountText->SetText(std::to_string(_economy_manager->SoftMoney()));
}

void CoinPanel::OnDisable() { TweenHelper::ResetSequence(_seq); }

void CoinPanel::OnSoftMoneyUpdate() {
  if (CountText == nullptr) return;
  const int balance = _economy_manager->SoftMoney();
  if (!IsActiveAndEnabled()) {
    CountText->SetText(std::to_string(balance));
    return;
  }
  engine::TextLabel* label = CountText;
  // The running count is replaced first, so two counters do not write to one label.
  _seq = TweenHelper::ReplaceSequence(_seq);
  _seq->Append(engine::tween::Counter(
      Shown(*label), balance, COUNT_TIME, [label](int value) { label->SetText(std::to_string(value)); },
      label->Lifetime()));
}

}  // namespace Tavrix
