#include "tutor/tutor_manager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "analytics/analytics_wrapper.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_events.h"
#include "core/lock_manager.h"
#include "core/rand_utils.h"
#include "core/save_manager.h"
#include "core/type_key.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/ad_events.h"
#include "events/economy_events.h"
#include "events/map_events.h"
#include "events/raid_events.h"
#include "events/screen_events.h"
#include "map/map_manager.h"
#include "slot/slot_config.h"
#include "tutor/tutor_lock_attack.h"
#include "tutor/tutor_lock_close_update.h"
#include "tutor/tutor_lock_scroll.h"
#include "tutor/tutor_lock_spin.h"
#include "tutor/tutor_lock_window.h"
#include "tutor/tutor_save_data.h"

namespace Tavrix::Tutor {
namespace {

// What leaving a step reports and whether the scroll lock stays on after it.
struct StepTransition {
  std::string_view suffix;
  bool scrollKept;
};

// Indexed by the step left.
constexpr std::array<StepTransition, TutorManager::STEP_COUNT> TRANSITIONS{{
    {"_openBuildWindow", true},
    {"_build", true},
    {"_descStar", false},
    {"_swap", true},
    {"_descMachine", true},
    {"_descAttack", true},
    {"_attack", true},
    {"_closeAttack", true},
    {"_descShield", true},
    {"_getEnergy", false},
}};

// Pauses before the visual of the step after the attack description (while
// the attack scene opens) and after the attack result popup closes.
constexpr double ATTACK_VISUAL_DELAY = 1.8;
constexpr double AFTER_ATTACK_VISUAL_DELAY = 1.0;

// Steps whose spins are scripted, and the call from which all three reels
// show the step's prize.
constexpr int32_t STEP_ATTACK = 4;
constexpr int32_t STEP_SHIELD = 7;
constexpr int32_t STEP_ENERGY = 9;
constexpr int32_t ATTACK_WIN_CALL = 4;
constexpr int32_t SHIELD_ENERGY_WIN_CALL = 2;

// The attack result popup (a view of the attack and raid scene flow) is its
// own lock key; it is recognised by its class name, in whatever namespace
// the view lives.
bool IsRaidFinishPopup(const TypeKey& type) {
  constexpr std::string_view name = "RaidFinishPopup";
  const std::string& full = type.FullName();
  return full == name || std::string_view(full).ends_with("::" + std::string(name));
}

std::string NameOf(TypeSlot symbol) {
  for (const auto& [name, value] : EnumValues(symbol)) {
    if (value == symbol) return std::string(name);
  }
  return std::to_string(static_cast<int>(symbol));
}

}  // namespace

TutorManager::TutorManager() = default;

// The bus (bound earlier) goes after this manager; the subscriptions undo
// themselves.
TutorManager::~TutorManager() = default;

void TutorManager::Inject(Container& container) {
  Inject(Services{container.Resolve<EventManager>(), container.Resolve<EconomyManager>(),
                  container.Resolve<SaveManager>(), container.Resolve<LockManager>(), container.Resolve<MapManager>(),
                  container.Resolve<Slot::SlotConfig>(), container.Resolve<IConsentState>(), container.Scheduler(),
                  &container.Resolve<Analytics::AnalyticsWrapper>()});
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

void TutorManager::Inject(const Services& services) {
  _services.emplace(services);
  _routines = std::make_unique<engine::RoutineOwner>(services.scheduler);
}

void TutorManager::RegisterStateDump(engine::StateDump& dump) {
  dump.Register("TutorManager", [this] { return DumpState(); });
}

void TutorManager::Initialize() {
  if (!_services) throw std::logic_error("TutorManager: Initialize called before Inject");
  if (_initialized) return;
  _initialized = true;
  _saveData = &_services->saveManager.Record<TutorSaveData>();
  KeepStoredTutors();
  _subscriptions.Bind(_services->eventManager);
  _subscriptions.Subscribe<Events::OpenPrivacyAcceptEvent>(this, &TutorManager::OnOpenPrivacyAccept);
  _routines->Start(StartAfterFrames(this, START_DELAY_FRAMES));
}

void TutorManager::KeepStoredTutors() {
  std::vector<std::string>& tutors = _saveData->Tutors;
  const bool sane = tutors.size() <= MAX_STORED_TUTORS &&
                    std::all_of(tutors.begin(), tutors.end(),
                                [](const std::string& name) { return name.size() <= MAX_TUTOR_NAME_BYTES; });
  if (sane) return;
  // Names repeat when a tutorial is started again: keep each sane name once.
  std::vector<std::string> kept;
  for (const std::string& name : tutors) {
    if (kept.size() == MAX_STORED_TUTORS) break;
    if (name.size() <= MAX_TUTOR_NAME_BYTES && std::find(kept.begin(), kept.end(), name) == kept.end()) {
      kept.push_back(name);
    }
  }
  engine::log::Error(
      "TutorManager: the stored Tutors has {} names (at most {} of up to {} bytes are kept); {} are kept",
      tutors.size(), MAX_STORED_TUTORS, MAX_TUTOR_NAME_BYTES, kept.size());
  tutors = std::move(kept);
}

bool TutorManager::IsFirstTutorFinish() const {
  if (_saveData == nullptr) return false;
  return std::find(_saveData->Tutors.begin(), _saveData->Tutors.end(), FIRST_TUTOR) != _saveData->Tutors.end();
}

bool TutorManager::ConsentDecided() const { return _isPrivacy || _services->consent.IsConsentSettled(); }

engine::Routine TutorManager::StartAfterFrames(TutorManager* self, int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::Wait::NextFrame();
  // The consent window must not open over the first step: wait for the ad
  // service to settle the question (bounded, for one that never answers).
  const double waitUntil = self->_services->scheduler.Time().UnscaledTime() + CONSENT_WAIT_SECONDS;
  auto settled = engine::Wait::Until([self, waitUntil] {
    return self->ConsentDecided() || self->_services->scheduler.Time().UnscaledTime() >= waitUntil;
  });
  co_await settled;
  if (!self->_services->consent.IsConsentSettled() && !self->_isPrivacy)
    engine::log::Warning("Tutorial: the ad service has not settled the privacy question; starting without it");
  // A privacy request seen meanwhile makes the tutorial wait for the answer.
  if (!self->_isPrivacy) self->StartBeginTutor();
}

engine::Routine TutorManager::ShowCurrentStepAfter(TutorManager* self, double seconds) {
  co_await engine::Wait::Seconds(seconds);
  // The visual of the step reached by then; none once the tutorial is over.
  if (self->_isActive) self->ShowStep(self->_indexStep);
}

void TutorManager::OnOpenPrivacyAccept() {
  _isPrivacy = true;
  if (_waitsPrivacyAccept) return;  // the window may be opened more than once
  _waitsPrivacyAccept = true;
  _subscriptions.Subscribe<Events::PrivacyAcceptEvent>(this, &TutorManager::OnPrivacyAccept);
}

void TutorManager::OnPrivacyAccept() { StartBeginTutor(); }

void TutorManager::StartBeginTutor() {
  if (IsFirstTutorFinish() || _isActive) return;
  if (_services->mapManager.GetCountBuilding() >= 1) {
    // A player who has built already knows the loop.
    MarkFirstTutor();
    engine::log::Info("Tutorial skipped: the village has buildings");
    return;
  }
  _isActive = true;
  _indexStep = 0;
  _curSlotGet = 0;
  const int balance = _services->economyManager.SoftMoney();
  if (balance < START_SOFT_MONEY) _services->economyManager.AddSoftMoney(START_SOFT_MONEY - balance);
  MarkFirstTutor();
  SubscribeSteps();
  engine::log::Info("Tutorial started");
  ShowStep(0);
  // Sent before the scroll lock is taken, so that the screen column obeys it.
  Events::ChangeScreenEvent change;
  change.Screen = UI::ScrollAreaScreen::Game;
  _services->eventManager.Send(change);
  TakeLock(TypeKey::Of<TutorLockScroll>());
  TakeLock(TypeKey::Of<TutorLockWindow>());
}

void TutorManager::SetNextStep() {
  if (!_isActive) return;
  const int32_t left = _indexStep;
  ++_indexStep;
  if (left < 0 || left >= STEP_COUNT) {
    engine::log::Error("FinishBeginTutor");
    FinishBeginTutor();
    return;
  }
  const StepTransition& transition = TRANSITIONS[static_cast<size_t>(left)];
  if (_services->analytics != nullptr)
    _services->analytics->Tutorial(std::to_string(_indexStep) + std::string(transition.suffix));
  if (transition.scrollKept && !_services->lockManager.IsLocked<TutorLockScroll>())
    _services->lockManager.Lock<TutorLockScroll>();

  switch (left) {
    case 0:
      TakeLock(TypeKey::Of<TutorLockCloseUpdate>());
      ShowStep(1);
      break;
    case 1:
      ReleaseLock(TypeKey::Of<TutorLockCloseUpdate>());
      HideStep(1);
      break;
    case 2:
      ReleaseLock(TypeKey::Of<TutorLockScroll>());
      ShowStep(3);
      break;
    case 3:
      TakeLock(TypeKey::Of<TutorLockAttack>());
      ShowStep(4);
      break;
    case 4:
      TakeLock(TypeKey::Of<TutorLockSpin>());
      ShowStep(5);
      break;
    case 5:
      ReleaseLock(TypeKey::Of<TutorLockSpin>());
      ShowCurrentStepLater(ATTACK_VISUAL_DELAY);
      HideStep(5);
      break;
    case 6:
      _curSlotGet = 0;
      ShowCurrentStepLater(AFTER_ATTACK_VISUAL_DELAY);
      break;
    case 7:
      TakeLock(TypeKey::Of<TutorLockSpin>());
      ShowStep(8);
      break;
    case 8:
      ReleaseLock(TypeKey::Of<TutorLockSpin>());
      _curSlotGet = 0;
      ShowStep(9);
      break;
    default:  // 9: the energy is won; finishing hides its visual
      FinishBeginTutor();
      break;
  }
}

void TutorManager::FinishBeginTutor() {
  MarkFirstTutor();
  ReleaseLock(TypeKey::Of<TutorLockScroll>());
  ReleaseLock(TypeKey::Of<TutorLockWindow>());
  HideStep(_indexStep - 1);
  UnsubscribeSteps();
  _isActive = false;
  engine::log::Info("Tutorial finished");
}

void TutorManager::SubscribeSteps() {
  // Subscriptions skip a handler they hold already: a second call adds nothing.
  _stepSubscriptions.Bind(_services->eventManager);
  _stepSubscriptions.Subscribe<Events::OpenUpgradePopupEvent>(this, &TutorManager::OnOpenUpgradePopup);
  _stepSubscriptions.Subscribe<Events::BuildingUpgrade>(this, &TutorManager::OnBuildingUpgrade);
  _stepSubscriptions.Subscribe<Events::TuturButtonClickEvent>(this, &TutorManager::OnTutorButtonClick);
  _stepSubscriptions.Subscribe<Events::SwapScreenEvent>(this, &TutorManager::OnSwapScreen);
  _stepSubscriptions.Subscribe<Events::GetPrize>(this, &TutorManager::OnGetPrize);
  _stepSubscriptions.Subscribe<Events::Unlocked>(this, &TutorManager::OnUnlocked);
  _stepSubscriptions.Subscribe<Events::EndAttackEvent>(this, &TutorManager::OnEndAttack);
}

void TutorManager::UnsubscribeSteps() { _stepSubscriptions.Clear(); }

void TutorManager::MarkFirstTutor() {
  _saveData->Tutors.emplace_back(FIRST_TUTOR);
  _services->saveManager.ForceSave();
}

void TutorManager::TakeLock(TypeKey type) { _services->lockManager.Lock(type); }

void TutorManager::ReleaseLock(TypeKey type) {
  // Only what is held: a release without a take is refused by the registry.
  if (_services->lockManager.IsLocked(type)) _services->lockManager.Unlock(type);
}

void TutorManager::ShowStep(int32_t step) {
  Events::TutorStepVisualEvent show;
  show.Step = step;
  _services->eventManager.Send(show);
}

void TutorManager::HideStep(int32_t step) {
  Events::TutorStepHideEvent hide;
  hide.Step = step;
  _services->eventManager.Send(hide);
}

void TutorManager::ShowCurrentStepLater(double seconds) { _routines->Start(ShowCurrentStepAfter(this, seconds)); }

void TutorManager::OnOpenUpgradePopup() {
  if (_indexStep == 0) SetNextStep();
}

void TutorManager::OnBuildingUpgrade() {
  if (_indexStep == 1) SetNextStep();
}

void TutorManager::OnTutorButtonClick(const Events::TuturButtonClickEvent& click) {
  // A button sits in its own step's visual; a press reaching us at another
  // step (a stale or repeated click) would run the wrong transition.
  if (click.Step != _indexStep) return;
  switch (click.Step) {
    case 2:
    case 8:
      SetNextStep();
      break;
    case 5: {
      // The attack won at step 4 waited behind the lock; now it plays.
      ReleaseLock(TypeKey::Of<TutorLockAttack>());
      Events::GetPrize attack;
      attack.Prize.TypePrize = TypePrize::Attack;
      attack.Prize.Count = 0;
      _services->eventManager.Send(attack);
      SetNextStep();
      break;
    }
    default:
      break;
  }
}

void TutorManager::OnSwapScreen(const Events::SwapScreenEvent& swap) {
  // Advances whether or not the screen could move.
  if (_indexStep == 3 && swap.Direction == UI::ScrollAreaDirectionSwap::Up) SetNextStep();
}

void TutorManager::OnGetPrize(const Events::GetPrize& prize) {
  const TypePrize kind = prize.Prize.TypePrize;
  if (_indexStep == STEP_ATTACK) {
    if (kind == TypePrize::Attack) SetNextStep();
  } else if (_indexStep == STEP_SHIELD) {
    if (kind == TypePrize::Protect) SetNextStep();
  } else if (_indexStep == STEP_ENERGY) {
    if (kind == TypePrize::Energy) SetNextStep();
  }
}

void TutorManager::OnUnlocked(const Events::Unlocked& unlocked) {
  if (_indexStep == 2 && unlocked.Type == TypeKey::Of<Events::BuildingUpgrade>()) {
    // The building animation is over: show the star description.
    ShowStep(2);
  } else if (_indexStep == 6 && IsRaidFinishPopup(unlocked.Type)) {
    SetNextStep();
  }
}

void TutorManager::OnEndAttack() { HideStep(_indexStep); }

std::vector<int> TutorManager::GetSlotsForTutor() {
  if (!_isActive) return {};
  switch (_indexStep) {
    case STEP_ATTACK:
      ++_curSlotGet;
      return _curSlotGet < ATTACK_WIN_CALL ? ScriptedReels(TypeSlot::LittleCoin, false)
                                           : ScriptedReels(TypeSlot::Attack, true);
    case STEP_SHIELD:
      ++_curSlotGet;
      return _curSlotGet < SHIELD_ENERGY_WIN_CALL ? ScriptedReels(TypeSlot::BigCoin, false)
                                                  : ScriptedReels(TypeSlot::Protect, true);
    case STEP_ENERGY:
      ++_curSlotGet;
      return _curSlotGet < SHIELD_ENERGY_WIN_CALL ? ScriptedReels(TypeSlot::BigCoin, false)
                                                  : ScriptedReels(TypeSlot::Energy, true);
    default:
      return {};
  }
}

std::vector<int> TutorManager::ScriptedReels(TypeSlot symbol, bool allThree) const {
  const std::vector<TypeSlot>& slots = _services->slotConfig.Slots;
  const auto found = std::find(slots.begin(), slots.end(), symbol);
  if (found == slots.end()) {
    engine::log::Error("Tutor: the reel strip has no {0}, the tutorial spin is not scripted", NameOf(symbol));
    return {};
  }
  const int position = static_cast<int>(found - slots.begin());
  if (allThree) return {position, position, position};
  const int count = static_cast<int>(slots.size());
  const int reel = RandUtils::Range(0, 3);
  std::vector<int> reels(3);
  for (int i = 0; i < 3; ++i) reels[static_cast<size_t>(i)] = i == reel ? position : RandUtils::Range(0, count);
  return reels;
}

nlohmann::ordered_json TutorManager::DumpState() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  state["IsActive"] = _isActive;
  state["IndexStep"] = _indexStep;
  state["IsFirstTutorFinish"] = IsFirstTutorFinish();
  return state;
}

}  // namespace Tavrix::Tutor
