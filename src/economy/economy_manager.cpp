/*
 * Keeps the player's coins, stars and bet multiplier in the EconomySaveData record of the save
 * store, changing them in place. Inject must come first, then Initialize, which fetches the record
 * and corrects what was loaded; the getters and the changing methods use the record without a null
 * check. Coin credits go through Credit and star changes through ChangeStars, followed by a forced
 * save and, at once, later or on a separate call, an event.
 */
#include "economy/economy_manager.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "core/save_manager.h"
#include "core/stored_range.h"
#include "economy/economy_save_data.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/base/float_text.h"
#include "events/economy_events.h"

namespace Tavrix {

namespace {

// Shared by Initialize, Multi and DumpState, so that they agree on the value: -2 and 0 give 1, 2
// stays, 7 gives 3.
int ReadMulti(int stored) {
  if (stored < 1) return 1;
  if (stored >= 4) return 3;
  return stored;
}

}  // namespace

EconomyManager::EconomyManager() = default;
EconomyManager::~EconomyManager() = default;

void EconomyManager::Inject(Container& container) {
  Inject(container.Resolve<EventManager>(), container.Resolve<SaveManager>(), container.Scheduler());
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

void EconomyManager::Inject(EventManager& eventManager, SaveManager& saveManager, engine::Scheduler& scheduler) {
  _eventManager = &eventManager;
  _saveManager = &saveManager;
  _scheduler = &scheduler;
}

void EconomyManager::RegisterStateDump(engine::StateDump& dump) {
  // The callback holds this, so the manager must be alive whenever the dump calls it.
  dump.Register("EconomyManager", [this] { return DumpState(); });
}

void EconomyManager::Initialize() {
  _economySaveData = &_saveManager->Record<EconomySaveData>();
  // Coins are reached through a getter and a setter, so ClampStored, which needs a reference to
  // the number, cannot be used for them.
  if (_economySaveData->SoftMoney() < 0) {
    // A damaged save: every later change would be refused as negative.
    engine::log::Error("EconomyManager: the stored coins {} are below 0; 0 is used", _economySaveData->SoftMoney());
    _economySaveData->SetSoftMoney(0);
  }
  ClampStored("EconomyManager", "Stars", _economySaveData->Stars, 0);
  // 0 is the default (never set), read as 1 and saved as 1 from the first
  // save on.
  ClampStored("EconomyManager", "Multi", _economySaveData->Multi, 0, 3);
  // After the clamp only 0 is still changed: a stored -5 is logged, becomes 0 and then 1, and a
  // stored 9 is logged and becomes 3.
  _economySaveData->Multi = ReadMulti(_economySaveData->Multi);
}

int EconomyManager::SoftMoney() const { return _economySaveData->SoftMoney(); }

int EconomyManager::Stars() const { return _economySaveData->Stars; }

int EconomyManager::Multi() {
  _economySaveData->Multi = ReadMulti(_economySaveData->Multi);
  return _economySaveData->Multi;
}

void EconomyManager::SetMulti(int value) {
  // 6 gives 2 and 4 gives 0, stored as 1. A negative remainder is stored as it is: -5 leaves -1,
  // which the next Multi() turns into 1.
  const int remainder = value % 4;  // keeps the sign of value; no overflow for any int
  _economySaveData->Multi = remainder == 0 ? 1 : remainder;
  _saveManager->ForceSave();
  _eventManager->Send(Events::MultiUpdateEvent{});
}

// A count equal to the balance is allowed and leaves 0. A count of 0 succeeds too, with the event
// and the save.
bool EconomyManager::TrySpendSoftMoney(int count) {
  if (count < 0) {
    // Spending a negative amount would credit coins.
    engine::log::Error("Cant spend negative value");
    return false;
  }
  if (_economySaveData->SoftMoney() < count) return false;
  _economySaveData->SetSoftMoney(_economySaveData->SoftMoney() - count);
  _eventManager->Send(Events::SoftMoneyUpdateEvent{});
  _saveManager->ForceSave();
  return true;
}

// Callers must refuse a negative count first. With balance and count both at least 0, a wrapped
// sum is always negative: 2147483647 + 1 gives -2147483648.
void EconomyManager::Credit(int count) {
  int sum = 0;
  if (__builtin_add_overflow(_economySaveData->SoftMoney(), count, &sum)) {
    engine::log::Error("SoftMoney overflow: {0} coins on a balance of {1} are not added", count,
                       _economySaveData->SoftMoney());
  }
  // A sum that wrapped is negative, and the setter refuses it.
  _economySaveData->SetSoftMoney(sum);
}

void EconomyManager::AddSoftMoney(int count) {
  if (count < 0) {
    engine::log::Error("Cant add negative value");
    return;
  }
  Credit(count);
  _eventManager->Send(Events::SoftMoneyUpdateEvent{});
  _saveManager->ForceSave();
}

void EconomyManager::AddSoftMoneyForDelay(int count, float delay) {
  if (count < 0) {
    engine::log::Error("Cant add negative value");
    return;
  }
  Credit(count);
  // Saved before the wait, so the coins are kept even if the run ends before the event is sent.
  _saveManager->ForceSave();
  _scheduler->Start(AnnounceSoftMoneyAfter(_eventManager, engine::FloatAsWritten(delay)));
}

void EconomyManager::AddSoftMoneyUnannounced(int count) {
  if (count < 0) {
    engine::log::Error("Cant add negative value");
    return;
  }
  Credit(count);
  _saveManager->ForceSave();
}

void EconomyManager::AnnounceSoftMoney() { _eventManager->Send(Events::SoftMoneyUpdateEvent{}); }

// Static, with the bus passed in, so the waiting routine does not touch the manager; the bus must
// still exist when the delay is over.
engine::Routine EconomyManager::AnnounceSoftMoneyAfter(EventManager* eventManager, double delay) {
  co_await engine::Wait::Seconds(delay);
  eventManager->Send(Events::SoftMoneyUpdateEvent{});
}

// The sign of count is not checked, so adding -3 removes 3. Subtraction has its own branch because
// negating the lowest int would overflow.
void EconomyManager::ChangeStars(int count, bool add) {
  int total = 0;
  const int stars = _economySaveData->Stars;
  const bool overflow =
      add ? __builtin_add_overflow(stars, count, &total) : __builtin_sub_overflow(stars, count, &total);
  if (overflow) {
    engine::log::Error("Stars overflow: the total {0} is kept", stars);
  } else {
    _economySaveData->Stars = total;
  }
  Events::StarsUpdateEvent update;
  // Read back from the record, so after an overflow the event carries the total that was kept.
  update.Stars = _economySaveData->Stars;
  _eventManager->Send(update);
  _saveManager->ForceSave();
}

void EconomyManager::AddStars(int count) { ChangeStars(count, true); }

void EconomyManager::RemoveStars(int count) { ChangeStars(count, false); }

nlohmann::ordered_json EconomyManager::DumpState() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  // Before Initialize there is no record, and the dump is an empty object.
  if (_economySaveData == nullptr) return state;
  state["Coins"] = _economySaveData->SoftMoney();
  state["Stars"] = _economySaveData->Stars;
  // Shows the corrected multiplier without writing it back, unlike Multi().
  state["Multi"] = ReadMulti(_economySaveData->Multi);
  return state;
}

}  // namespace Tavrix
