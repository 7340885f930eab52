#include "views/ui/header_coins.h"

#include "core/container.h"
#include "economy/economy_manager.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "events/economy_events.h"
#include "kit/builders.h"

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

bool HeaderCoins::IsShown() const { return Pill != nullptr && Pill->ActiveInHierarchy(); }

void HeaderCoins::Start() {
  _subs.Subscribe<Events::SoftMoneyUpdateEvent>(this, &HeaderCoins::OnSoftMoneyUpdate);
  if (Count) Count->SetValue(_economy->SoftMoney());
}

void HeaderCoins::OnSoftMoneyUpdate() {
  if (Count == nullptr) return;
  const int balance = _economy->SoftMoney();
  // A hidden counter jumps: nobody would see it count.
  if (!IsShown())
    Count->SetValue(balance);
  else
    Count->CountTo(balance, COUNT_SECONDS);
}

nlohmann::ordered_json HeaderCoins::DumpState() const {
  return {{"Shown", IsShown()}, {"Coins", Count ? Count->Target() : 0}};
}

}  // namespace Tavrix::UI
