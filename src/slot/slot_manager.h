#pragma once
// The rules engine of the slot machine, free of drawing: the player's energy
// and its refill on the trusted clock, whether a spin may start, the three
// reel results (with guaranteed three-of-a-kind drops after enough spins and
// the tutorial's scripted results), and the prize of a spin: decided with
// the draw and saved with it (SlotSaveData::UnpaidPrize), paid when the last
// reel stops (coins, energy, shields) or offered (an attack or a raid opens
// its mini-game on GetPrize). A prize the game stopped before paying is paid
// or offered OWED_PRIZE_FRAMES frames after the next start. Every change is
// announced on the event bus (EnergyCountUdateEvent, EnergyTimeUdateEvent,
// EnergyTimeCountUdateEvent, GetPrize) and saved.
//
//   std::vector<int> reels = slotManager.TryGenerate();   // empty: refused
//   ... the reels stop on those strip indexes ...
//   Prize prize = slotManager.TryGetPrize();

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ad/energy_receiver.h"
#include "core/subscriptions.h"
#include "core/type_prize.h"
#include "core/type_slot.h"
#include "slot/prize.h"
#include "slot/spin_prize.h"

namespace engine {
class StateDump;
}  // namespace engine

namespace Tavrix {
class Container;
class EconomyManager;
class EventManager;
class LockManager;
class SaveManager;
namespace Events {
struct SlotConfigsLoadedEvent;
}  // namespace Events
namespace TimeUtils {
class TimeManager;
}  // namespace TimeUtils
}  // namespace Tavrix

namespace Tavrix::Slot {

class ISlotMapLink;
class ISlotTutorLink;
class SlotSaveData;
struct PrizeSlot;
struct SlotConfig;

// Also the ad manager's energy holder (a watched rewarded ad adds spins).
class SlotManager final : public Ad::IEnergyReceiver {
 public:
  // Frames after start-up before a prize owed from the last run is paid or
  // offered: the screens have started by then.
  static constexpr int OWED_PRIZE_FRAMES = 5;
  // Collaborators; all must outlive the manager. Without a map link the
  // player counts as on map 0 and a shield cannot be stored (it becomes
  // energy); without a tutor link the tutorial never runs.
  struct Services {
    EventManager& eventManager;
    EconomyManager& economyManager;
    SaveManager& saveManager;
    TimeUtils::TimeManager& timeManager;
    LockManager& lockManager;
    SlotConfig& config;
    ISlotMapLink* mapManager = nullptr;
    ISlotTutorLink* tutorManager = nullptr;
  };

  SlotManager();
  ~SlotManager() override;
  SlotManager(const SlotManager&) = delete;
  SlotManager& operator=(const SlotManager&) = delete;

  // From the composition root: the bus, the wallet, the save store, the
  // trusted clock, the lock registry and SlotConfig must be bound
  // (ContainerException otherwise); the map and tutor links are taken when
  // bound.
  void Inject(Container& container);
  void Inject(const Services& services);
  void RegisterStateDump(engine::StateDump& dump);

  // Start-up hook: fetches SlotSaveData, fills the energy on a first run,
  // starts the refill clock when the trusted clock is already valid, gives
  // missing special-drop counters a random start and subscribes to events.
  void Initialize();
  // Per-frame hook: the energy refill.
  void Tick();

  int GetEnergy() const;
  int GetMaxEnergy() const;
  int GetCountUpdateEnergy() const;
  bool IsEnergyFull() const;
  // Energy covers the bet multiplier.
  bool EnoughEnergy() const;
  // Enough energy, no attack or raid under way and the tutorial's spin lock free.
  bool IsPossibleWork() const;
  const std::vector<TypeSlot>& GetSlots() const;

  int GlobalSpinsCount() const;
  int MapSpinsCount() const;
  // Stores the count and saves (0 when the player reaches a new map).
  void SetMapSpinsCount(int value);

  // The symbol count and the symbol of the last prize row that matched.
  int NumberCoinForAnim() const { return _numberCoinForAnim; }
  TypeSlot CurSlot() const { return _curSlot; }

  // Energy + count, not capped; saves and sends EnergyCountUdateEvent.
  void AddEnergy(int count) override;
  // Starts the refill clock when it is stopped, energy is below the cap and
  // the trusted clock is valid.
  void TryStartUpdateEnergy();

  // Performs a spin: three indexes into GetSlots(), first reel first, or an
  // empty list when the spin is refused (nothing is spent then).
  std::vector<int> TryGenerate();
  // Pays the prize decided with the last spin's draw and sends GetPrize; a
  // prize of kind None (and no event) after a refused spin.
  Prize TryGetPrize();

  // Name of the SlotMachineVisual template for the player's current map (the
  // first one when the map index is beyond the list); nothing, logged as an
  // error, when the config lists none.
  std::optional<std::string> GetSlotMachineVisual() const;

  // Energy, refill clock, drop counters, spin counts, combat flags and the
  // prize table in force, for state dumps.
  nlohmann::ordered_json DumpState() const;

 private:
  void AddEnergyWithMax(int count);
  bool TryUseEnergy();
  // Starts the refill clock (unsaved) when TryStartUpdateEnergy would.
  bool StartRefillClock();
  // The reels of a spin: the tutorial's, a guaranteed drop or random ones.
  void DrawReels();
  // The guaranteed-drop counters after a spin.
  void CountDrops();
  // What the drawn reels win (unpaid), with the symbol shown for coins.
  SpinPrize ResolvePrize();
  // Pays every amount of `won` (an attack or a raid is marked under way) and
  // clears the saved unpaid prize, all in one store commit; the prize as
  // announced (a shield's count is the energy of one that did not fit).
  Prize PayPrize(const SpinPrize& won);
  // Pays or offers the prize the last run stopped before paying, if any.
  void SettleOwedPrize();
  int GetCountSlot(TypeSlot typeSlot) const;
  // Three times the first strip index of a symbol picked from `drop`'s list;
  // false (nothing changed) when the list is empty or the symbol is off the strip.
  bool TryDrop(const std::vector<TypeSlot>& slotsDrop);
  // The scripted reels of the tutorial, or empty when they are not usable.
  std::vector<int> TutorSlots();
  void RandomSpin();
  // The amount of `row` on the current map (its last entry when the list is
  // too short); nothing when the row has no rewards.
  std::optional<int> RowReward(const PrizeSlot& row);
  int CurMapIndex() const;
  void Save();

  void OnDateTimeSetting();
  void OnStartAttack();
  void OnEndAttack();
  void OnStartRaid();
  void OnEndRaid();
  void OnSlotConfigsLoaded(const Events::SlotConfigsLoadedEvent& loaded);

  // The collaborators; set by Inject.
  std::optional<Services> _services;

  SlotSaveData* _saveData = nullptr;
  // Used only when the save store has no SlotSaveData (a wiring fault), so
  // that the machine still works for the run.
  std::vector<int> _curSlots;
  bool _isRaidActive = false;
  bool _isAttackActive = false;
  int _numberCoinForAnim = 0;
  TypeSlot _curSlot = TypeSlot::None;
  Subscriptions _subscriptions;
  // Rows (prize, symbol, count) whose reward list has been reported as short
  // or empty, so that each is reported once.
  std::set<std::tuple<TypePrize, TypeSlot, int>> _reportedRows;
  bool _reportedEmptyStrip = false;
  bool _reportedMissingMap = false;
  bool _prizePaid = true;  // the current spin's prize was paid (or no spin yet)
  SpinPrize _spinPrize;    // decided with the current spin's draw
  std::vector<const PrizeSlot*> _prizeOrder;  // ResolvePrize's working list
  int _ticks = 0;          // frames since start-up, up to OWED_PRIZE_FRAMES
};

}  // namespace Tavrix::Slot
