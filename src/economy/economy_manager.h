#pragma once
// The player's wallet: coin balance, star total and the slot machine's bet
// multiplier. Every change is saved at once and announced on the event bus
// (SoftMoneyUpdateEvent, StarsUpdateEvent, MultiUpdateEvent).

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/time/routine.h"

namespace engine {
class Scheduler;
class StateDump;
}  // namespace engine

namespace Tavrix {

class Container;
class EconomySaveData;
class EventManager;
class SaveManager;

class EconomyManager {
 public:
  EconomyManager();
  ~EconomyManager();
  EconomyManager(const EconomyManager&) = delete;
  EconomyManager& operator=(const EconomyManager&) = delete;

  // Takes the bus, the save store and the scheduler from the container, and
  // registers "EconomyManager" with the state dump when one is bound.
  void Inject(Container& container);
  void Inject(EventManager& eventManager, SaveManager& saveManager, engine::Scheduler& scheduler);
  void RegisterStateDump(engine::StateDump& dump);

  // Start-up hook: fetches EconomySaveData from the save store.
  void Initialize();

  int SoftMoney() const;
  int Stars() const;
  // Always 1, 2 or 3: a stored value below 1 is corrected to 1, one of 4 or
  // more to 3 (kept in the record, not saved by this read).
  int Multi();
  // Stores value modulo 4 (sign of value), 0 becoming 1; saves and sends
  // MultiUpdateEvent. The bet button sets Multi + 1: 1 -> 2 -> 3 -> 1.
  void SetMulti(int value);

  // Pays `count` coins when the balance allows: sends SoftMoneyUpdateEvent,
  // saves and returns true. Otherwise (or for a negative count) nothing changes.
  bool TrySpendSoftMoney(int count);
  // Credits coins, sends SoftMoneyUpdateEvent, saves. A negative count is
  // refused ("Cant add negative value"); a sum beyond the int range leaves the
  // balance unchanged, the event and the save still happen.
  void AddSoftMoney(int count);
  // As AddSoftMoney, but SoftMoneyUpdateEvent is sent `delay` seconds (game
  // time) later, when the flying coins arrive; the balance changes at once.
  void AddSoftMoneyForDelay(int count, float delay);
  // Credits and saves coins without announcing them: the winnings of a
  // mini-game are kept at once, and announced (AddSoftMoneyForDelay(0, d))
  // when the player has seen them.
  void AddSoftMoneyUnannounced(int count);
  // Sends SoftMoneyUpdateEvent for coins credited unannounced, when the
  // player sees them arrive.
  void AnnounceSoftMoney();
  // Change the star total (no bounds: it may go negative), send
  // StarsUpdateEvent with the new total, save.
  void AddStars(int count);
  void RemoveStars(int count);

  // {"Coins", "Stars", "Multi"} for state dumps.
  nlohmann::ordered_json DumpState() const;

 private:
  static engine::Routine AnnounceSoftMoneyAfter(EventManager* eventManager, double delay);
  // Sets the balance to balance + count, dropping a sum that overflows.
  void Credit(int count);
  void ChangeStars(int count, bool add);

  EventManager* _eventManager = nullptr;
  SaveManager* _saveManager = nullptr;
  engine::Scheduler* _scheduler = nullptr;
  EconomySaveData* _economySaveData = nullptr;
  // Used only when the save store has no EconomySaveData (a wiring fault),
  // so that the wallet still works for the run.
};

}  // namespace Tavrix
