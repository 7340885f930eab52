#include "slot/slot_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/rand_utils.h"
#include "core/saturating.h"
#include "core/save_manager.h"
#include "core/stored_range.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/data/json_record.h"
#include "engine/data/state_dump.h"
#include "engine/time/date_time.h"
#include "events/config_events.h"
#include "events/economy_events.h"
#include "events/raid_events.h"
#include "events/time_events.h"
#include "slot/slot_config.h"
#include "slot/slot_map_link.h"
#include "slot/slot_save_data.h"
#include "slot/slot_tutor_link.h"
#include "time/time_manager.h"
#include "tutor/tutor_lock_spin.h"

namespace Tavrix::Slot {
namespace {

template <typename Enum>
std::string NameOf(Enum value) {
  for (const auto& [name, item] : EnumValues(value)) {
    if (item == value) return std::string(name);
  }
  // A value missing from the enum's list is shown as its number, so a log line or dump entry still
  // tells rows apart.
  return std::to_string(static_cast<int>(value));
}

std::string RowText(TypeSlot symbol, int count, TypePrize kind) {
  return NameOf(symbol) + " x" + std::to_string(count) + " (" + NameOf(kind) + ")";
}

// Counters read from the save may already stand at the limit.
void CountUp(int& counter) { counter = ClampToInt(int64_t{counter} + 1); }

}  // namespace

SlotManager::SlotManager() = default;

// The composition root drops managers in reverse binding order, so the bus
// (bound earlier) is still there when the subscriptions undo themselves.
SlotManager::~SlotManager() = default;

void SlotManager::Inject(Container& container) {
  Inject(Services{container.Resolve<EventManager>(), container.Resolve<EconomyManager>(),
                  container.Resolve<SaveManager>(), container.Resolve<TimeUtils::TimeManager>(),
                  container.Resolve<LockManager>(), container.Resolve<SlotConfig>(), &container.Resolve<ISlotMapLink>(),
                  &container.Resolve<ISlotTutorLink>()});
  // Only this overload registers the dump; a caller that passes Services directly has to call
  // RegisterStateDump itself if it wants one.
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

void SlotManager::Inject(const Services& services) { _services.emplace(services); }

void SlotManager::RegisterStateDump(engine::StateDump& dump) {
  // The callback captures this, so the manager has to stay alive for as long as the dump can call
  // it.
  dump.Register("SlotManager", [this] { return DumpState(); });
}

void SlotManager::Initialize() {
  if (!_services) throw std::logic_error("SlotManager: Initialize called before Inject");
  if (_saveData != nullptr) return;
  _saveData = &_services->saveManager.Record<SlotSaveData>();
  if (_saveData->Energy() < 0) {
    // A damaged save: the refill refuses to add to a negative count.
    engine::log::Error("SlotManager: the stored energy {} is below 0; 0 is used", _saveData->Energy());
    _saveData->SetEnergy(0);
  }
  // First run. A player who has spun already is never one, even when the
  // refill clock has not started yet.
  if (_saveData->Energy() == 0 && _saveData->StartUpdateEnergy == engine::DateTime::MinValue() &&
      _saveData->GlobalSpinsCount == 0) {
    _saveData->SetEnergy(_services->config.MaxCountEnergy);
  }
  if (_services->timeManager.IsTimeValidate()) TryStartUpdateEnergy();

  ClampStored("SlotManager", "CurNumberDrop", _saveData->CurNumberDrop, 0);
  ClampStored("SlotManager", "GlobalSpinsCount", _saveData->GlobalSpinsCount, 0);
  ClampStored("SlotManager", "MapSpinsCount", _saveData->MapSpinsCount, 0);
  ClampStoredEach("SlotManager", "CurNumberDrops", _saveData->CurNumberDrops, 0);
  ClampStored("SlotManager", "UnpaidPrize.Count", _saveData->UnpaidPrize.Count, 0);
  ClampStored("SlotManager", "UnpaidPrize.Coins", _saveData->UnpaidPrize.Coins, 0);
  ClampStored("SlotManager", "UnpaidPrize.Energy", _saveData->UnpaidPrize.Energy, 0);
  // Counters of special drops added since the last run start anywhere from 0
  // to 6, so that new drops do not all fire on the same spin.
  while (_saveData->CurNumberDrops.size() < _services->config.SpecialDropCheats.size()) {
    _saveData->CurNumberDrops.push_back(RandUtils::Range(0, 7));
  }

  _subscriptions.Bind(_services->eventManager);
  _subscriptions.Subscribe<Events::DateTimeSettingEvent>(this, &SlotManager::OnDateTimeSetting);
  _subscriptions.Subscribe<Events::StartAttackEvent>(this, &SlotManager::OnStartAttack);
  _subscriptions.Subscribe<Events::EndAttackEvent>(this, &SlotManager::OnEndAttack);
  _subscriptions.Subscribe<Events::StartRaidEvent>(this, &SlotManager::OnStartRaid);
  _subscriptions.Subscribe<Events::EndRaidEvent>(this, &SlotManager::OnEndRaid);
  _subscriptions.Subscribe<Events::SlotConfigsLoadedEvent>(this, &SlotManager::OnSlotConfigsLoaded);
}

// --- Energy ------------------------------------------------------------------

int SlotManager::GetEnergy() const { return _saveData->Energy(); }

int SlotManager::GetMaxEnergy() const { return _services->config.MaxCountEnergy; }

int SlotManager::GetCountUpdateEnergy() const { return _services->config.CountEnergyUpdate; }

// Uses >= because AddEnergy may lift the energy above the cap, and that still counts as full.
bool SlotManager::IsEnergyFull() const { return GetEnergy() >= GetMaxEnergy(); }

bool SlotManager::EnoughEnergy() const { return GetEnergy() >= _services->economyManager.Multi(); }

bool SlotManager::IsPossibleWork() const {
  return EnoughEnergy() && !_isAttackActive && !_isRaidActive &&
         !_services->lockManager.IsLocked<Tutor::TutorLockSpin>();
}

void SlotManager::AddEnergy(int count) {
  int sum = 0;
  if (__builtin_add_overflow(_saveData->Energy(), count, &sum)) {
    engine::log::Error("SlotManager: {0} energy on {1} overflows, the energy is kept", count, _saveData->Energy());
    sum = _saveData->Energy();
  }
  _saveData->SetEnergy(sum);
  Save();
  _services->eventManager.Send(Events::EnergyCountUdateEvent{});
}

void SlotManager::AddEnergyWithMax(int count) {
  const int64_t sum = static_cast<int64_t>(_saveData->Energy()) + count;
  _saveData->SetEnergy(ClampToInt(std::min<int64_t>(sum, _services->config.MaxCountEnergy)));
  Save();
  _services->eventManager.Send(Events::EnergyCountUdateEvent{});
}

void SlotManager::TryStartUpdateEnergy() {
  if (StartRefillClock()) Save();
}

bool SlotManager::StartRefillClock() {
  if (_saveData->IsNeedUpdate || IsEnergyFull()) return false;
  // Before the trusted clock is valid its time is the device's, which the
  // player can move; the clock then starts on DateTimeSettingEvent.
  if (!_services->timeManager.IsTimeValidate()) return false;
  _saveData->IsNeedUpdate = true;
  _saveData->StartUpdateEnergy = _services->timeManager.GetDateTime();
  return true;
}

void SlotManager::Tick() {
  if (_saveData != nullptr && _ticks < OWED_PRIZE_FRAMES && ++_ticks == OWED_PRIZE_FRAMES) SettleOwedPrize();
  if (_saveData == nullptr || !_services->timeManager.IsTimeValidate() || !_saveData->IsNeedUpdate || IsEnergyFull())
    return;
  const int64_t period = _services->config.TimeUpdateEnergy;
  if (period <= 0) return;  // refused by the settings check; never divides by zero

  const engine::DateTime now = _services->timeManager.GetDateTime();
  if (_saveData->StartUpdateEnergy.InstantTicks() > now.InstantTicks()) {
    // An earlier run with the device clock ahead, or a damaged save: waiting
    // for that date would stall the refill, so the period starts now.
    engine::log::Warning("SlotManager: the stored refill start {} lies ahead of now {}; the refill starts now",
                         _saveData->StartUpdateEnergy.ToIsoString(), now.ToIsoString());
    _saveData->StartUpdateEnergy = now;
    Save();
  }
  const engine::DateTime start = _saveData->StartUpdateEnergy;
  const double remaining = static_cast<double>(period) - now.SecondsSince(start);
  if (remaining < 0) {
    // Whole periods since the start, however long the game was closed.
    const int64_t elapsed = (now.InstantTicks() - start.InstantTicks()) / engine::DateTime::TicksPerSecond;
    const int64_t periods = elapsed / period;
    AddEnergyWithMax(ClampToInt(periods * _services->config.CountEnergyUpdate));
    _services->eventManager.Send(Events::EnergyTimeCountUdateEvent{});
    if (!IsEnergyFull()) {
      // The next period keeps the phase of the old one, counted in whole
      // seconds since the end of the first period.
      const engine::DateTime firstEnd = start.AddTicks(period * engine::DateTime::TicksPerSecond);
      const int64_t sinceFirstEnd = (now.InstantTicks() - firstEnd.InstantTicks()) / engine::DateTime::TicksPerSecond;
      _saveData->StartUpdateEnergy = now.AddTicks(-(sinceFirstEnd % period) * engine::DateTime::TicksPerSecond);
    } else {
      _saveData->IsNeedUpdate = false;
    }
    Save();
  }
  Events::EnergyTimeUdateEvent update;
  update.Time = static_cast<float>(remaining);
  _services->eventManager.Send(update);
}

bool SlotManager::TryUseEnergy() {
  if (_saveData->Energy() == 0) return false;
  _saveData->SetEnergy(_saveData->Energy() - _services->economyManager.Multi());
  _services->eventManager.Send(Events::EnergyCountUdateEvent{});
  // Saved with the spin's draw.
  StartRefillClock();
  return true;
}

// --- Spins -------------------------------------------------------------------

const std::vector<TypeSlot>& SlotManager::GetSlots() const { return _services->config.Slots; }

int SlotManager::GlobalSpinsCount() const { return _saveData->GlobalSpinsCount; }

int SlotManager::MapSpinsCount() const { return _saveData->MapSpinsCount; }

void SlotManager::SetMapSpinsCount(int value) {
  _saveData->MapSpinsCount = value;
  Save();
}

std::vector<int> SlotManager::TryGenerate() {
  _curSlots = {};
  if (_services->config.Slots.empty()) {
    if (!_reportedEmptyStrip) engine::log::Error("SlotManager: SlotConfig.Slots is empty, the machine cannot spin");
    _reportedEmptyStrip = true;
    return _curSlots;
  }
  // A spin in the first frames comes after the prize the last run owes.
  SettleOwedPrize();
  // The energy spent, the counters, the draw and its prize: one store commit,
  // whatever a listener of the energy event saves in between.
  SaveManager::Batch spin(_services->saveManager);
  if (!IsPossibleWork() || !TryUseEnergy()) return _curSlots;
  _prizePaid = false;
  CountUp(_saveData->GlobalSpinsCount);
  CountUp(_saveData->MapSpinsCount);
  DrawReels();
  // The prize is decided with the draw and saved with it and the energy
  // spent, in one write: the reels and the effects then only show it, and a
  // game stopped before the last reel pays it at its next start.
  _spinPrize = ResolvePrize();
  _saveData->UnpaidPrize = _spinPrize;
  Save();
  return _curSlots;
}

void SlotManager::DrawReels() {
  if (_services->tutorManager != nullptr && _services->tutorManager->IsActive()) {
    std::vector<int> scripted = TutorSlots();
    if (!scripted.empty()) {
      _curSlots = std::move(scripted);
      return;
    }
  }
  if (_saveData->CurNumberDrop >= _services->config.DropCheat.GuaranteedDropout &&
      TryDrop(_services->config.DropCheat.SlotsDrop)) {
    _saveData->CurNumberDrop = 1;
    return;
  }
  const auto& specials = _services->config.SpecialDropCheats;
  for (size_t k = 0; k < specials.size() && k < _saveData->CurNumberDrops.size(); ++k) {
    if (_saveData->CurNumberDrops[k] >= specials[k].GuaranteedDropout && TryDrop(specials[k].SlotsDrop)) {
      CountDrops();
      return;
    }
  }
  RandomSpin();
  CountDrops();
}

std::vector<int> SlotManager::TutorSlots() {
  std::vector<int> scripted = _services->tutorManager->GetSlotsForTutor();
  const int size = static_cast<int>(_services->config.Slots.size());
  const bool usable = scripted.size() == 3 &&
                      std::all_of(scripted.begin(), scripted.end(), [size](int i) { return i >= 0 && i < size; });
  if (usable) return scripted;
  // The energy is spent already, so the player gets a normal spin.
  engine::log::Warning("SlotManager: the tutorial gave no usable reels ({} entries), the spin is random",
                       scripted.size());
  return {};
}

bool SlotManager::TryDrop(const std::vector<TypeSlot>& slotsDrop) {
  if (slotsDrop.empty()) return false;
  const TypeSlot symbol = slotsDrop[static_cast<size_t>(RandUtils::Range(0, static_cast<int>(slotsDrop.size())))];
  const auto found = std::find(_services->config.Slots.begin(), _services->config.Slots.end(), symbol);
  if (found == _services->config.Slots.end()) return false;
  const int index = static_cast<int>(found - _services->config.Slots.begin());
  _curSlots = {index, index, index};
  return true;
}

void SlotManager::RandomSpin() {
  const int size = static_cast<int>(_services->config.Slots.size());
  for (int reel = 0; reel < 3; ++reel) _curSlots.push_back(RandUtils::Range(0, size));
}

void SlotManager::CountDrops() {
  const TypeSlot first = _services->config.Slots[static_cast<size_t>(_curSlots[0])];
  const auto& specials = _services->config.SpecialDropCheats;
  auto& counters = _saveData->CurNumberDrops;
  const size_t count = std::min(specials.size(), counters.size());
  if (GetCountSlot(first) == 3) {
    _saveData->CurNumberDrop = 1;
    for (size_t k = 0; k < count; ++k) {
      const auto& drops = specials[k].SlotsDrop;
      if (std::find(drops.begin(), drops.end(), first) != drops.end()) {
        counters[k] = 1;
      } else {
        CountUp(counters[k]);
      }
    }
  } else {
    CountUp(_saveData->CurNumberDrop);
    for (size_t k = 0; k < count; ++k) CountUp(counters[k]);
  }
}

int SlotManager::GetCountSlot(TypeSlot typeSlot) const {
  const auto& slots = _services->config.Slots;
  return static_cast<int>(std::count_if(_curSlots.begin(), _curSlots.end(), [&](int index) {
    return index >= 0 && static_cast<size_t>(index) < slots.size() && slots[static_cast<size_t>(index)] == typeSlot;
  }));
}

// --- Prizes ------------------------------------------------------------------

Prize SlotManager::TryGetPrize() {
  if (_curSlots.empty()) return {};
  if (_prizePaid) {
    engine::log::Error("SlotManager: the prize of this spin is paid already; nothing is paid again");
    return {};
  }
  _prizePaid = true;
  const Prize prize = PayPrize(_spinPrize);
  _spinPrize = {};
  Events::GetPrize event;
  event.Prize = prize;
  _services->eventManager.Send(event);
  return prize;
}

SpinPrize SlotManager::ResolvePrize() {
  SpinPrize prize;
  // Shields, attacks and raids: three of a kind, read from the first reel.
  // A shield's count (the energy of one that does not fit) is known when it
  // is paid.
  const TypeSlot first = _services->config.Slots[static_cast<size_t>(_curSlots[0])];
  if (GetCountSlot(first) == 3) {
    if (first == TypeSlot::Protect) prize.TypePrize = TypePrize::Protect;
    if (first == TypeSlot::Attack) prize.TypePrize = TypePrize::Attack;
    if (first == TypeSlot::Raid) prize.TypePrize = TypePrize::Raid;
  }
  if (prize.TypePrize != TypePrize::None) return prize;

  // The rows by symbol count, in table order among equal counts: pointers
  // into the table, each put after the rows of its count, in a list kept
  // from spin to spin (a spin copies nothing).
  std::vector<const PrizeSlot*>& rows = _prizeOrder;
  rows.clear();
  for (const PrizeSlot& row : _services->config.Prizes) {
    const auto after = std::upper_bound(rows.begin(), rows.end(), row.CountSlots,
                                        [](int count, const PrizeSlot* other) { return count < other->CountSlots; });
    rows.insert(after, &row);
  }
  const int multi = _services->economyManager.Multi();
  for (const PrizeSlot* entry : rows) {
    const PrizeSlot& row = *entry;
    const int count = GetCountSlot(row.TypeSlot);
    if (count != row.CountSlots) continue;
    const std::optional<int> amount = RowReward(row);
    if (!amount) continue;
    _numberCoinForAnim = count;
    _curSlot = row.TypeSlot;
    prize.TypePrize = row.TypePrize;
    const int paid = ClampToInt(static_cast<int64_t>(*amount) * multi);
    if (row.TypePrize == TypePrize::Coin) {
      prize.Coins = ClampToInt(static_cast<int64_t>(prize.Coins) + paid);
      prize.Count = prize.Coins;
      continue;  // several coin rows may pay in one spin
    }
    // Any other row ends the walk and gives the announced prize its kind and
    // its own amount; the coins won before it are paid as well.
    prize.Count = paid;
    if (row.TypePrize == TypePrize::Energy) prize.Energy = paid;
    break;
  }
  return prize;
}

Prize SlotManager::PayPrize(const SpinPrize& won) {
  // The payment and the cleared record reach the store in one commit: a
  // restart finds the prize either owed whole or paid whole, never both.
  SaveManager::Batch payment(_services->saveManager);
  _saveData->UnpaidPrize = {};
  Prize prize = won.Announced();
  if (won.Coins > 0) _services->economyManager.AddSoftMoney(won.Coins);
  if (won.Energy > 0) AddEnergy(won.Energy);
  switch (prize.TypePrize) {
    case TypePrize::Protect: {
      int overflow = 1;
      if (_services->mapManager != nullptr) {
        _services->mapManager->AddShields(1, overflow);
      } else if (!_reportedMissingMap) {
        engine::log::Error("SlotManager: no map manager, a shield won becomes energy");
        _reportedMissingMap = true;
      }
      prize.Count = overflow;
      if (overflow != 0) AddEnergy(overflow);
      break;
    }
    case TypePrize::Attack:
      _isAttackActive = true;
      break;
    case TypePrize::Raid:
      _isRaidActive = true;
      break;
    case TypePrize::Coin:
    case TypePrize::Energy:
    case TypePrize::None:
      break;
  }
  Save();
  return prize;
}

void SlotManager::SettleOwedPrize() {
  // Owed from the last run: saved, and no spin of this run is waiting for it.
  const SpinPrize owed = _saveData->UnpaidPrize;
  if (owed.IsNone() || !_prizePaid) return;
  engine::log::Info(
      "SlotManager: the game stopped before the last spin's prize ({0} {1}; {2} coins, {3} energy) was paid; it is "
      "{4} now",
      NameOf(owed.TypePrize), owed.Count, owed.Coins, owed.Energy,
      owed.TypePrize == TypePrize::Attack || owed.TypePrize == TypePrize::Raid ? "offered" : "paid");
  const Prize paid = PayPrize(owed);
  // An attack or a raid opens its mini-game, as at the end of the spin.
  if (paid.TypePrize != TypePrize::Attack && paid.TypePrize != TypePrize::Raid) return;
  Events::GetPrize event;
  event.Prize = paid;
  _services->eventManager.Send(event);
}

std::optional<int> SlotManager::RowReward(const PrizeSlot& row) {
  const auto key = std::make_tuple(row.TypePrize, row.TypeSlot, static_cast<int>(row.CountSlots));
  if (row.Rewards.empty()) {
    // insert reports whether the key was new, which limits the log to one line per row. The empty
    // and the short list share the same key.
    if (_reportedRows.insert(key).second) {
      engine::log::Error("SlotManager: prize row {} has no rewards and pays nothing",
                         RowText(row.TypeSlot, row.CountSlots, row.TypePrize));
    }
    return std::nullopt;
  }
  const size_t map = static_cast<size_t>(CurMapIndex());
  // With rewards 10 and 20, map 1 pays 20, and map 5 also pays 20 through the last entry below.
  if (map < row.Rewards.size()) return row.Rewards[map];
  if (_reportedRows.insert(key).second) {
    engine::log::Warning("SlotManager: prize row {} has {} rewards and none for map {}; it pays its last",
                         RowText(row.TypeSlot, row.CountSlots, row.TypePrize), row.Rewards.size(), map);
  }
  return row.Rewards.back();
}

int SlotManager::CurMapIndex() const {
  return _services->mapManager == nullptr ? 0 : std::max(0, _services->mapManager->CurPlayerMapIndex());
}

std::optional<std::string> SlotManager::GetSlotMachineVisual() const {
  const auto& looks = _services->config.SlotLevelsMap;
  if (looks.empty()) {
    engine::log::ErrorWithStack("Config for Slot isn't validation!!! List SlotMachineVisual isn't find!!!");
    return std::nullopt;
  }
  const size_t map = static_cast<size_t>(CurMapIndex());
  return map < looks.size() ? looks[map] : looks.front();
}

// --- Events ------------------------------------------------------------------

void SlotManager::OnDateTimeSetting() { TryStartUpdateEnergy(); }
// Repeats the flag TryGetPrize may have raised already, and also blocks spins during an attack
// that did not come from the machine.
void SlotManager::OnStartAttack() { _isAttackActive = true; }
void SlotManager::OnEndAttack() { _isAttackActive = false; }
void SlotManager::OnStartRaid() { _isRaidActive = true; }
void SlotManager::OnEndRaid() { _isRaidActive = false; }

void SlotManager::OnSlotConfigsLoaded(const Events::SlotConfigsLoadedEvent& loaded) {
  if (!loaded.Success) return;
  auto& prizes = _services->config.Prizes;
  for (const Config::SlotOnlineData& data : loaded.SlotOnlineConfig.SlotOnlineDatas) {
    const std::string text = RowText(data.TypeSlot, data.CountSlots, data.TypePrize);
    // A row the machine cannot pay keeps the row in force.
    if (!data.Rewards || data.Rewards->empty()) {
      engine::log::Error("SlotManager: Slots sheet row {} ({}) has no rewards and is ignored", data.Id, text);
      continue;
    }
    if (std::any_of(data.Rewards->begin(), data.Rewards->end(), [](int32_t reward) { return reward < 0; })) {
      engine::log::Error("SlotManager: Slots sheet row {} ({}) has a negative reward and is ignored", data.Id, text);
      continue;
    }
    PrizeSlot row;
    row.TypePrize = data.TypePrize;
    row.TypeSlot = data.TypeSlot;
    row.CountSlots = data.CountSlots;
    row.Rewards = *data.Rewards;
    const auto found =
        std::find_if(prizes.begin(), prizes.end(), [&](const PrizeSlot& p) { return p.IsTypeMatch(row); });
    if (found != prizes.end()) {
      *found = std::move(row);
    } else {
      prizes.push_back(std::move(row));
    }
    _reportedRows.erase(std::make_tuple(data.TypePrize, data.TypeSlot, static_cast<int>(data.CountSlots)));
  }
}

// --- Saving and state --------------------------------------------------------

void SlotManager::Save() { _services->saveManager.ForceSave(); }

nlohmann::ordered_json SlotManager::DumpState() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  if (_saveData == nullptr) return state;
  state["Energy"] = _saveData->Energy();
  state["MaxCountEnergy"] = _services->config.MaxCountEnergy;
  state["IsNeedUpdate"] = _saveData->IsNeedUpdate;
  state["StartUpdateEnergy"] = _saveData->StartUpdateEnergy.ToIsoString();
  if (_saveData->IsNeedUpdate && _services->timeManager.IsTimeValidate()) {
    state["SecondsToRefill"] = static_cast<double>(_services->config.TimeUpdateEnergy) -
                               _services->timeManager.GetDateTime().SecondsSince(_saveData->StartUpdateEnergy);
  }
  state["CurNumberDrop"] = _saveData->CurNumberDrop;
  state["CurNumberDrops"] = _saveData->CurNumberDrops;
  state["GlobalSpinsCount"] = _saveData->GlobalSpinsCount;
  state["MapSpinsCount"] = _saveData->MapSpinsCount;
  state["IsAttackActive"] = _isAttackActive;
  state["IsRaidActive"] = _isRaidActive;
  const SpinPrize& owed = _saveData->UnpaidPrize;
  state["UnpaidPrize"] = {
      {"TypePrize", NameOf(owed.TypePrize)}, {"Count", owed.Count}, {"Coins", owed.Coins}, {"Energy", owed.Energy}};
  nlohmann::ordered_json prizes = nlohmann::ordered_json::array();
  for (const PrizeSlot& row : _services->config.Prizes) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["TypeSlot"] = NameOf(row.TypeSlot);
    item["CountSlots"] = row.CountSlots;
    item["TypePrize"] = NameOf(row.TypePrize);
    item["Rewards"] = row.Rewards;
    prizes.push_back(std::move(item));
  }
  state["Prizes"] = std::move(prizes);
  return state;
}

}  // namespace Tavrix::Slot
