#pragma once
// The scripted first-run tutorial: ten steps that walk a new player from the
// building window through the first building, the swipe to the slot machine
// and the first attack, shield and energy wins.
//
// A step machine driven by game events. At each step it shows or hides one
// tutorial visual (TutorStepVisualEvent, TutorStepHideEvent), holds the
// tutorial's lock keys that keep the player on the scripted path, scripts the
// slot machine's reels so the wanted prizes come up (GetSlotsForTutor) and
// reports each step reached to analytics ("tutorial", "<step>_<name>").
//
// It starts five frames after start-up once the privacy-consent question is
// settled (IConsentState: the ad service needs none, or the player answered),
// so the consent window never opens over its first step; when the ad
// service asks (OpenPrivacyAcceptEvent), it starts once the player accepts
// (PrivacyAcceptEvent). An ad service that never says waits no longer than
// CONSENT_WAIT_SECONDS. Only the fact that it began is saved ("FirstTutor" in
// TutorSaveData): an interrupted run is not resumed, and its locks, held in
// memory only, are gone after a restart.
//
// Served to the map rules, the ad manager and the slot engine through their
// small interfaces (IsActive, GetSlotsForTutor).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ad/tutorial_state.h"
#include "core/subscriptions.h"
#include "core/type_slot.h"
#include "map/map_collaborators.h"
#include "slot/slot_tutor_link.h"
#include "tutor/consent_state.h"

namespace engine {
class RoutineOwner;
class Routine;
class Scheduler;
class StateDump;
}  // namespace engine

namespace Tavrix {

class Container;
class EconomyManager;
class EventManager;
class LockManager;
class MapManager;
class SaveManager;
class TypeKey;

namespace Analytics {
class AnalyticsWrapper;
}  // namespace Analytics

namespace Slot {
struct SlotConfig;
}  // namespace Slot

namespace Events {
struct TuturButtonClickEvent;
struct SwapScreenEvent;
struct GetPrize;
struct Unlocked;
}  // namespace Events

namespace Tutor {

class TutorSaveData;

class TutorManager final : public ITutorState, public Ad::ITutorialState, public Slot::ISlotTutorLink {
 public:
  // In TutorSaveData::Tutors once the first-run tutorial has begun.
  static constexpr std::string_view FIRST_TUTOR = "FirstTutor";
  // The balance a new player starts the tutorial with, at least.
  static constexpr int START_SOFT_MONEY = 70000;
  // Frames waited after start-up before the tutorial starts.
  static constexpr int START_DELAY_FRAMES = 5;
  // The longest wait for the ad service to settle the consent question.
  static constexpr double CONSENT_WAIT_SECONDS = 10;
  // Steps 0 to STEP_COUNT - 1; IndexStep is STEP_COUNT once finished.
  static constexpr int32_t STEP_COUNT = 10;
  // What a stored list of started tutorials may hold: a few names, each short.
  static constexpr size_t MAX_STORED_TUTORS = 16;
  static constexpr size_t MAX_TUTOR_NAME_BYTES = 64;

  // Collaborators; all outlive the manager. Without analytics no step is
  // reported.
  struct Services {
    EventManager& eventManager;
    EconomyManager& economyManager;
    SaveManager& saveManager;
    LockManager& lockManager;
    MapManager& mapManager;
    const Slot::SlotConfig& slotConfig;  // its reel strip
    const IConsentState& consent;        // the privacy question it waits for
    engine::Scheduler& scheduler;
    Analytics::AnalyticsWrapper* analytics = nullptr;
  };

  TutorManager();
  ~TutorManager() override;
  TutorManager(const TutorManager&) = delete;
  TutorManager& operator=(const TutorManager&) = delete;

  // From the composition root: the bus, the wallet, the save store, the
  // locks, the map rules and SlotConfig must be bound (ContainerException
  // otherwise); analytics and the state dump are taken when bound.
  void Inject(Container& container);
  void Inject(const Services& services);
  // Registers "TutorManager": {"IsActive", "IndexStep", "IsFirstTutorFinish"}.
  void RegisterStateDump(engine::StateDump& dump);

  // Start-up hook: fetches TutorSaveData, listens for the privacy request and
  // starts the five-frame wait before the tutorial.
  void Initialize();

  bool IsActive() const override { return _isActive; }
  int32_t IndexStep() const { return _indexStep; }
  // Whether the first-run tutorial has begun at some time ("FirstTutor"
  // saved); true from the moment it starts.
  bool IsFirstTutorFinish() const;

  // The scripted reel results of the current spin: three indexes into
  // SlotConfig::Slots, first reel first, at steps 4, 7 and 9; empty at any
  // other step, when inactive, or when the strip lacks the wanted symbol.
  std::vector<int> GetSlotsForTutor() override;

  nlohmann::ordered_json DumpState() const;

 private:
  static engine::Routine StartAfterFrames(TutorManager* self, int frames);
  // The consent question is settled, or was asked (the answer starts us).
  bool ConsentDecided() const;
  static engine::Routine ShowCurrentStepAfter(TutorManager* self, double seconds);

  void StartBeginTutor();
  void SetNextStep();
  void FinishBeginTutor();

  void SubscribeSteps();
  void UnsubscribeSteps();
  void MarkFirstTutor();
  // Keeps the stored list of started tutorials to a sane size (see MAX_STORED_TUTORS).
  void KeepStoredTutors();
  void TakeLock(TypeKey type);
  void ReleaseLock(TypeKey type);
  void ShowStep(int32_t step);
  void HideStep(int32_t step);
  void ShowCurrentStepLater(double seconds);
  // All three reels on the first strip position of `symbol` when
  // `allThree`; otherwise one random reel there and the two others at random
  // positions. Empty (logged) when the strip lacks the symbol.
  std::vector<int> ScriptedReels(TypeSlot symbol, bool allThree) const;

  void OnOpenPrivacyAccept();
  void OnPrivacyAccept();
  void OnOpenUpgradePopup();
  void OnBuildingUpgrade();
  void OnTutorButtonClick(const Events::TuturButtonClickEvent& click);
  void OnSwapScreen(const Events::SwapScreenEvent& swap);
  void OnGetPrize(const Events::GetPrize& prize);
  void OnUnlocked(const Events::Unlocked& unlocked);
  void OnEndAttack();

  // The collaborators; set by Inject.
  std::optional<Services> _services;
  std::unique_ptr<engine::RoutineOwner> _routines;

  bool _isActive = false;
  int32_t _indexStep = 0;
  int32_t _curSlotGet = 0;
  bool _isPrivacy = false;
  bool _waitsPrivacyAccept = false;
  Subscriptions _subscriptions;      // privacy consent
  Subscriptions _stepSubscriptions;  // the steps' events, while the tutorial runs
  bool _initialized = false;
  TutorSaveData* _saveData = nullptr;
  // Used only when the save store has no TutorSaveData (a wiring fault), so
  // that the tutorial still runs once for this run.
};

}  // namespace Tutor
}  // namespace Tavrix
