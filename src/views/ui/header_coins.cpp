#include "views/ui/header_coins.h"

#include "core/container.h"
#include "core/tween_helper.h"
#include "economy/economy_manager.h"
#include "engine/anim/node_tweens.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "events/economy_events.h"
#include "kit/builders.h"
#include "views/ui/scroll_area.h"

namespace Tavrix::UI {

HeaderCoins::~HeaderCoins() {
  if (_dump) _dump->Unregister("HeaderCoins");
}

void HeaderCoins::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _economy = &container.Resolve<EconomyManager>();
  _dump = container.TryResolve<engine::StateDump>();
  if (_dump) _dump->Register("HeaderCoins", [this] { return DumpState(); });
}

bool HeaderCoins::Wanted() const { return Area == nullptr || Area->CurrentScreen() != ScrollAreaScreen::Game; }

void HeaderCoins::Start() {
  _subs.Subscribe<Events::SoftMoneyUpdateEvent>(this, &HeaderCoins::OnSoftMoneyUpdate);
  if (Count) Count->SetValue(_economy->SoftMoney());
}

// Shown or hidden at once: no fade runs while the header is away.
void HeaderCoins::OnEnable() {
  _shown = Wanted();
  if (Pill) {
    Pill->SetAlpha(1);
    Pill->SetActive(_shown);
  }
}

void HeaderCoins::Update() {
  const bool wanted = Wanted();
  if (wanted == _shown || Pill == nullptr) return;
  _shown = wanted;
  engine::Node* pill = Pill;
  _fade = TweenHelper::ReplaceSequence(_fade);
  if (wanted) {
    pill->SetActive(true);
    _fade->Append(engine::tween::Fade(*pill, 1, FADE_SECONDS));
  } else {
    _fade->Append(engine::tween::Fade(*pill, 0, FADE_SECONDS));
    _fade->AppendCallback([pill] { pill->SetActive(false); });
  }
}

// The pill may already be gone (children are destroyed first): only the
// fade stops here.
void HeaderCoins::OnDisable() {
  TweenHelper::ResetSequence(_fade, false);
  _fade = nullptr;
}

void HeaderCoins::OnSoftMoneyUpdate() {
  if (Count == nullptr) return;
  const int balance = _economy->SoftMoney();
  // A hidden counter jumps: nobody would see it count.
  if (Pill != nullptr && !Pill->ActiveInHierarchy())
    Count->SetValue(balance);
  else
    Count->CountTo(balance, COUNT_SECONDS);
}

nlohmann::ordered_json HeaderCoins::DumpState() const {
  return {{"Shown", _shown}, {"Coins", Count ? Count->Target() : 0}};
}

}  // namespace Tavrix::UI
