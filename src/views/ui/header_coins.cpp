/*
 * Keeps the header's coin counter in step with the balance while reward coins are still flying
 * towards it. Inject supplies the economy and binds the subscriptions; Start, which needs both,
 * subscribes and sets the first value. Balance changes count towards Landed, which leaves out
 * coins still in flight, and the end of a flight counts them in.
 */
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
  _subs.Subscribe<Events::RewardFlightEvent>(this, &HeaderCoins::OnRewardFlight);
  if (Count) Count->SetValue(_economy->SoftMoney());
}

void HeaderCoins::OnDisable() { _arrival.Land(); }

// With a balance of 150 and 50 still flying, the counter aims at 100, so coins are not shown
// before they arrive.
int HeaderCoins::Landed() const { return _economy->SoftMoney() - _arrival.Pending(); }

void HeaderCoins::OnSoftMoneyUpdate() {
  if (Count == nullptr) return;
  const int balance = Landed();
  // A hidden counter jumps: nobody would see it count.
  if (!IsShown())
    Count->SetValue(balance);
  else
    Count->CountTo(balance, COUNT_SECONDS);
}

void HeaderCoins::OnRewardFlight(const Events::RewardFlightEvent& reward) {
  if (reward.Prize != TypePrize::Coin || reward.Count <= 0 || Count == nullptr) return;
  // Without a visible target no flight starts, and the counter simply follows
  // SoftMoneyUpdateEvent.
  if (!IsShown() || !Scene::Kit::InSight(*Pill)) return;
  const engine::Node* icon = Pill->Find("icon");
  Scene::Kit::RewardFlight flight;
  flight.picture = "coin";
  flight.count = Scene::Kit::FlightIcons(reward.Count, BIG_REWARD);
  // A reward that names no starting point flies from the centre of the canvas.
  flight.from = reward.From.value_or(Scene::Kit::CanvasCentre(GetScene()));
  flight.to = icon != nullptr ? icon : Pill;
  // The count starts again from what was there before the reward.
  Count->SetValue(_economy->SoftMoney() - reward.Count);
  // Landed is read when the flight arrives, not now, so balance changes made in the meantime are
  // included.
  _arrival.Fly(GetScene(), flight, reward.Count, [this] { Count->CountTo(Landed(), LAND_COUNT_SECONDS); });
}

nlohmann::ordered_json HeaderCoins::DumpState() const {
  // Coins is the value the counter is heading for, not the number on screen in the middle of a
  // count.
  return {{"Shown", IsShown()}, {"Coins", Count ? Count->Target() : 0}, {"Incoming", _arrival.Pending()}};
}

}  // namespace Tavrix::UI
