#pragma once
// The slot screen's controller (SlotMachine): creates the machine's body for
// the player's map, turns presses of the spin button into spins (a hold of
// TimePointer seconds switches on automatic spinning, a press during a spin
// stops the reels early), cycles the bet, shows each prize (coin burst,
// counting amount, shield flight, energy pop, sounds) and pauses while an
// interstitial or a mini-game is on screen. The energy popup is requested
// when the player cannot pay for a spin.
//
// Pauses keep their causes (an ad, a mini-game): the machine runs again
// when none is left. A map change during a spin waits for the spin to end
// before the body is replaced.
//
// Energy from an ad arrives in sight (RewardFlightEvent): icons fly to the
// energy bar and its counter counts up as they land. A coin win's burst
// rises from the top edge of the reels and fades above them, clear of the
// pay line, while its coins fly to the header's counter.
//
// State dump "SlotMachine": IsWork, IsAutoSlot, PauseReasons, SpinText,
// LastPrize, Body, ButtonPosition, EnergyIncoming, per reel Turning,
// TargetIndex, IndexOnLine and Duration, and CoinBurst (Playing,
// EmissionRate, Particles, LowestY: how far the lowest coin is above the
// burst's point, negative below it, null without coins).

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "core/texts.h"
#include "engine/anim/sequence.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_event.h"
#include "engine/time/routine.h"
#include "kit/reward_flight.h"
#include "ui/slot_machine_work.h"

namespace engine {
class Node;
class ParticleEmitter;
class StateDump;
class TextLabel;
}  // namespace engine

namespace Tavrix {
class EconomyManager;
class EventManager;
namespace Ad {
class AdManager;
}  // namespace Ad
namespace Events {
struct EnergyTimeUdateEvent;
struct RewardFlightEvent;
struct Unlocked;
}  // namespace Events
}  // namespace Tavrix

namespace Tavrix::Slot {

class AnimEnergy;
class AnimShield;
class ISlotMachineVisualFactory;
class ShieldPanel;
class SlotMachineVisual;
class SlotManager;

class SlotMachine : public engine::Component,
                    public IInjectable,
                    public engine::IKeyHandler,
                    public UI::ISlotMachineWork {
 public:
  // The keys of the machine's texts (assets/texts/).
  static constexpr const char* SPIN_TEXT = "slot.spin";
  static constexpr const char* STOP_TEXT = "slot.stop";
  static constexpr const char* SPINES_TIMER_TEXT = "slot.refill_timer";
  static constexpr const char* MULTI_BTN_TEXT = "slot.bet";
  static constexpr const char* MULTI_BANNER_TEXT = "slot.all_wins";
  // Reel i runs REEL_SECONDS + REEL_STEP_SECONDS * i, halved in automatic mode.
  static constexpr float REEL_SECONDS = 1.3f;
  static constexpr float REEL_STEP_SECONDS = 0.2f;
  static constexpr float EARLY_STOP_STEP_SECONDS = 0.1f;
  static constexpr double RESUME_SECONDS = 1.5;
  static constexpr double END_OF_SPIN_SECONDS = 1;
  // How long the coin burst emits (when the scene sets no duration), and how
  // long the amount counts up.
  static constexpr double COIN_BURST_SECONDS = 0.8;
  static constexpr double COUNT_SECONDS = 1;

  enum class PauseReason { Ad, MiniGame };

  // ---- scene settings
  float TimePointer = 1;
  engine::Node* MultiBanner = nullptr;
  engine::TextLabel* MultiBannerText = nullptr;
  engine::ParticleEmitter* MoneyParticle = nullptr;
  int MinCountParticle = 50;
  int MaxCountParticle = 450;
  ::Tavrix::Slot::AnimShield* AnimShield = nullptr;
  ::Tavrix::Slot::ShieldPanel* ShieldPanel = nullptr;
  ::Tavrix::Slot::AnimEnergy* AnimEnergy = nullptr;

  void Inject(Container& container) override;

  bool IsWork() const { return _isWork; }
  // The screen switcher's question: a spin runs or automatic spinning is on.
  bool HoldsSlotScreen() const override { return _isWork || _isAutoSlot; }
  void StopAutoSpin() override;
  bool IsAutoSlot() const { return _isAutoSlot; }
  bool IsPaused() const { return !_pauseReasons.empty(); }
  const std::set<PauseReason>& PauseReasons() const { return _pauseReasons; }
  SlotMachineVisual* Body() const { return _slotMachineVisual; }
  const std::string& BodyName() const { return _bodyName; }

  // The spin button (also the keyboard's spin key).
  void OnPointerDown();
  void OnPointerUp();
  // The bet button.
  void ChangeMulti();
  // Space and Return press and release the spin button where a tap on it
  // would reach it.
  bool OnKey(const engine::KeyEvent& key) override;

  nlohmann::ordered_json DumpState() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  void TryLoadSlotMachine();
  void SettingNewMachine();
  void DetachBody();
  void SetSpinText();
  void SetMultiTexts();
  void UpdateEnergy();
  void TryOpenPopUps();
  void Generate();
  void OnReelComplete();
  void ShowPrize();
  void CreateAnimShield(int count);
  void SetLastPrize(const std::string& text);
  void SetLastPrize(const TextRef& text);
  engine::TextLabel* ResetLastPrize(bool empty);
  void CountLastPrize(int amount);
  // The burst for `matched` coin symbols, and `amount` coins flying on.
  void PlayCoinBurst(int matched, int amount);
  void PlaySound(const std::string& name, bool loop = false);
  void StopSound(const std::string& name);
  void Pause(PauseReason reason);
  void StartResume(PauseReason reason);
  void TryShowInterstitial();
  engine::Routine EndOfSpin();
  engine::Routine Resume(PauseReason reason, int generation);

  void SubscribeOnce();
  void OnEnergyTimeUpdate(const Events::EnergyTimeUdateEvent& e);
  void OnEnergyTimeCountUpdate();
  void OnMultiUpdate();
  void OnEnergyCountUpdate();
  void OnRewardFlight(const Events::RewardFlightEvent& reward);
  void OnMapUpgraded();
  void OnShowInterstitial();
  void OnUnlocked(const Events::Unlocked& e);
  void OnStartShowInterstitial();
  void OnInterstitialFailed();

  EventManager* _eventManager = nullptr;
  // EnergyTimeUdateEvent while enabled; the others from the first enable on.
  Subscriptions _timeSubscription;
  Subscriptions _subscriptions;
  SlotManager* _slotManager = nullptr;
  EconomyManager* _economyManager = nullptr;
  ISlotMachineVisualFactory* _slotMachineVisualFactory = nullptr;
  Ad::AdManager* _adManager = nullptr;
  engine::StateDump* _dump = nullptr;

  SlotMachineVisual* _slotMachineVisual = nullptr;
  std::string _bodyName;
  engine::ListenerId _downListener = 0;
  engine::ListenerId _upListener = 0;
  float _curTimePointer = 0;
  size_t _countWorkSlot = 0;
  bool _isPointer = false;
  bool _isAutoSlot = false;
  bool _isWork = false;
  bool _isForceStop = false;
  bool _isPrizeCoin = false;
  bool _reloadPending = false;
  std::string _keyHolding;  // the key that holds the spin button down, if any
  std::set<PauseReason> _pauseReasons;
  // Bumped by every pause, so that a resume started for an earlier pause of
  // the same cause does not lift a later one.
  int _pauseGeneration[2] = {0, 0};
  int _startShowSeen = 0;
  engine::SequencePtr _seqMulti, _seqShield, _seqLastPrize, _seqEnergy;
  // Energy from an ad still flying to the bar.
  Scene::Kit::RewardArrival _energyArrival;
};

}  // namespace Tavrix::Slot
