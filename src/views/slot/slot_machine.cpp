/*
 * Runs a spin from the press to the payout. A press, or the frame update in automatic mode, calls
 * Generate, which starts the reels; their completions are counted, and the last one shows the
 * prize and starts EndOfSpin, which frees the machine once the coin burst is over. _isWork bars a
 * second spin until then, while the pause reasons block presses and automatic spins but leave
 * turning reels alone. The body can be swapped between spins: SettingNewMachine attaches its
 * callbacks and DetachBody takes them off. Inject has to come before OnEnable and Start, which do
 * nothing without the slot manager.
 */
#include "views/slot/slot_machine.h"

#include <fmt/format.h>

#include <algorithm>

#include "ad/ad_manager.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_events.h"
#include "core/tween_helper.h"
#include "economy/economy_manager.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/property_tween.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/scene/pointer_receiver.h"
#include "engine/scene/scene.h"
#include "engine/scene/tap_aim.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/text_label.h"
#include "events/ad_events.h"
#include "events/economy_events.h"
#include "events/map_events.h"
#include "events/sound_events.h"
#include "raid/raid_view_keys.h"
#include "views/slot/anim_energy.h"
#include "views/slot/anim_shield.h"
#include "views/slot/shield_panel.h"
#include "views/slot/slot_button_anim.h"
#include "views/slot/slot_machine_visual.h"
#include "slot/slot_machine_visual_factory_interface.h"
#include "slot/slot_manager.h"
#include "views/slot/slots_drum.h"
#include "kit/localized_text.h"
#include "sound/play_sound.h"
#include "kit/click_action.h"

namespace Tavrix::Slot {
namespace {

constexpr const char* DUMP_NAME = "SlotMachine";
constexpr double LAST_PRIZE_SHRINK_SECONDS = 0.5;
constexpr double ENERGY_REFRESH_DELAY = 0.5;
constexpr double BANNER_SECONDS = 1.5;
constexpr float BANNER_START_SCALE = 0.9f;
constexpr float BANNER_END_SCALE = 1.1f;

// A value with no listed name gives its number as text, so the sound name ShowPrize builds from it
// is never empty.
std::string SymbolName(TypeSlot type) {
  for (const auto& [name, value] : EnumValues(type))
    if (value == type) return std::string(name);
  return std::to_string(static_cast<int>(type));
}

// Every reason but Ad reads as "MiniGame". A third reason would need its own branch here and a
// third entry in _pauseGeneration, which is indexed by the enum's value.
const char* ReasonName(SlotMachine::PauseReason reason) {
  return reason == SlotMachine::PauseReason::Ad ? "Ad" : "MiniGame";
}

}  // namespace

void SlotMachine::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _timeSubscription.Bind(*_eventManager);
  _subscriptions.Bind(*_eventManager);
  _slotManager = &container.Resolve<SlotManager>();
  _economyManager = &container.Resolve<EconomyManager>();
  _slotMachineVisualFactory = &container.Resolve<ISlotMachineVisualFactory>();
  // The ad manager and the state dump are optional: both pointers may stay null and are tested
  // before they are used.
  _adManager = container.TryResolve<Ad::AdManager>();
  _dump = container.TryResolve<engine::StateDump>();
}

void SlotMachine::Awake() {
  // The callback holds a plain pointer to this machine, which is why OnDestroy has to unregister
  // the same name.
  if (_dump != nullptr) _dump->Register(DUMP_NAME, [this] { return DumpState(); });
}

// ---- lifecycle --------------------------------------------------------------

// Without injection (a scene built with no container) the controller stays
// inert: no body, no subscriptions.
void SlotMachine::OnEnable() {
  if (_slotManager == nullptr) return;
  _timeSubscription.Subscribe<Events::EnergyTimeUdateEvent>(this, &SlotMachine::OnEnergyTimeUpdate);
  SubscribeOnce();
  if (MultiBanner != nullptr) MultiBanner->SetActive(false);
}

void SlotMachine::OnDisable() {
  // Only the timer's subscription ends here. The others stay, so that the end of an ad or a map
  // upgrade still reaches the machine while it is disabled.
  _timeSubscription.Clear();
  TweenHelper::ResetSequence(_seqShield);
  _energyArrival.Land();
}

void SlotMachine::OnDestroy() {
  // The energy sequence's callback calls UpdateEnergy on this object, so it must not outlive it.
  for (auto* seq : {&_seqMulti, &_seqLastPrize, &_seqEnergy}) TweenHelper::ResetSequence(*seq);
  if (_dump != nullptr) _dump->Unregister(DUMP_NAME);
  // Generate starts this sound as a loop and the last reel stops it. A machine destroyed in
  // mid-spin has no last reel, so the loop is ended here.
  if (_eventManager != nullptr) StopSound("WorkSlot");
}

void SlotMachine::Start() {
  if (_slotManager != nullptr) TryLoadSlotMachine();
}

void SlotMachine::SubscribeOnce() {
  // Enabling can happen again and again, while this set is not cleared on disabling. Without the
  // check a second enable would run each handler twice per event.
  if (_subscriptions.Count() > 0) return;
  _subscriptions.Subscribe<Events::EnergyTimeCountUdateEvent>(this, &SlotMachine::OnEnergyTimeCountUpdate);
  _subscriptions.Subscribe<Events::MultiUpdateEvent>(this, &SlotMachine::OnMultiUpdate);
  _subscriptions.Subscribe<Events::EnergyCountUdateEvent>(this, &SlotMachine::OnEnergyCountUpdate);
  _subscriptions.Subscribe<Events::RewardFlightEvent>(this, &SlotMachine::OnRewardFlight);
  _subscriptions.Subscribe<Events::MapUgraded>(this, &SlotMachine::OnMapUpgraded);
  _subscriptions.Subscribe<Events::ShowInterstitialAdEvent>(this, &SlotMachine::OnShowInterstitial);
  _subscriptions.Subscribe<Events::Unlocked>(this, &SlotMachine::OnUnlocked);
  _subscriptions.Subscribe<Events::StartShowInterstitialAdEvent>(this, &SlotMachine::OnStartShowInterstitial);
  _subscriptions.Subscribe<Events::InterstitialAdFailedEvent>(this, &SlotMachine::OnInterstitialFailed);
}

// ---- the body ---------------------------------------------------------------

void SlotMachine::TryLoadSlotMachine() {
  const auto name = _slotManager->GetSlotMachineVisual();
  if (!name) return;  // logged by the slot engine
  // The new body is created and checked before the old one is detached, so an unusable template
  // leaves the current machine working.
  engine::Node* root = _slotMachineVisualFactory->Create(*name, GetNode());
  SlotMachineVisual* body = root ? root->GetComponent<SlotMachineVisual>() : nullptr;
  if (body == nullptr) {
    engine::log::Error("SlotMachine: template {0} is not a machine body", *name);
    if (root != nullptr) root->Destroy();
    return;
  }
  root->SetAsFirstSibling();
  DetachBody();
  _slotMachineVisual = body;
  _bodyName = *name;
  SettingNewMachine();
}

// Takes this machine's callbacks off the old body before destroying it. A completion arriving late
// from an old reel would otherwise count towards a spin of the new body.
void SlotMachine::DetachBody() {
  SlotMachineVisual* old = _slotMachineVisual;
  if (old == nullptr) return;
  if (old->EventTrigger != nullptr) {
    old->EventTrigger->OnPointerDownEvent.Remove(_downListener);
    old->EventTrigger->OnPointerUpEvent.Remove(_upListener);
  }
  for (SlotsDrum* drum : old->SlotsDrums)
    if (drum != nullptr) drum->OnComplete = nullptr;
  Scene::Kit::SetClickAction(old->MultiButton, nullptr);
  old->GetNode().Destroy();
  _slotMachineVisual = nullptr;
}

void SlotMachine::SettingNewMachine() {
  SlotMachineVisual& body = *_slotMachineVisual;
  UpdateEnergy();
  SetSpinText();
  SetLastPrize("");
  SetMultiTexts();
  // The banner and the coin emitter belong to the controller and outlive a body, so each new body
  // only lends them its marked positions.
  if (MultiBanner != nullptr && body.PositionMultiBanner != nullptr)
    MultiBanner->SetWorldPosition(body.PositionMultiBanner->WorldPosition());
  if (MoneyParticle != nullptr && body.PositionMoneyParticle != nullptr)
    MoneyParticle->GetNode().SetWorldPosition(body.PositionMoneyParticle->WorldPosition());
  for (SlotsDrum* drum : body.SlotsDrums)
    if (drum != nullptr) drum->Init(_slotManager->GetSlots());

  Scene::Kit::SetClickAction(body.MultiButton, [this] { ChangeMulti(); });
  if (body.EventTrigger != nullptr) {
    // The listener ids are kept so that DetachBody can remove just these two listeners.
    _downListener = body.EventTrigger->OnPointerDownEvent.Add([this](engine::PointF) { OnPointerDown(); });
    _upListener = body.EventTrigger->OnPointerUpEvent.Add([this](engine::PointF) { OnPointerUp(); });
  }
  for (SlotsDrum* drum : body.SlotsDrums)
    if (drum != nullptr) drum->OnComplete = [this] { OnReelComplete(); };
}

// ---- texts ------------------------------------------------------------------

void SlotMachine::SetSpinText() {
  if (_slotMachineVisual && _slotMachineVisual->SpinText)
    Scene::Kit::SetText(*_slotMachineVisual->SpinText, Scene::Kit::Key(_isAutoSlot ? STOP_TEXT : SPIN_TEXT));
}

// Stored energy is split at the cap. With a cap of 50, 58 stored and 5 still flying, the energy
// shown is 53: the counter reads "50/50", the bonus "+3", and the bar is full. If more is flying
// than is stored, it counts as 0.
void SlotMachine::UpdateEnergy() {
  if (_slotMachineVisual == nullptr) return;
  // Energy still flying to the bar is counted when it lands.
  const int energy = std::max(0, _slotManager->GetEnergy() - _energyArrival.Pending());
  const int cap = _slotManager->GetMaxEnergy();
  SlotMachineVisual& body = *_slotMachineVisual;
  const bool over = energy > cap;
  const std::string bonus = over ? "+" + std::to_string(energy - cap) : "";
  if (body.TimeEnergy != nullptr) {
    // At or below the cap the bonus is empty, so this also blanks the refill timer until the next
    // OnEnergyTimeUpdate writes it again.
    body.TimeEnergy->SetText(bonus);
    // The bonus beside the counter says it where the player looks.
    if (body.EnergyBonus != nullptr) body.TimeEnergy->GetNode().SetActive(!over);
  }
  if (body.EnergyBonus != nullptr) {
    body.EnergyBonus->SetText(bonus);
    body.EnergyBonus->GetNode().SetActive(over);
  }
  if (body.CountEnergyText != nullptr)
    body.CountEnergyText->SetText(std::to_string(std::min(energy, cap)) + "/" + std::to_string(cap));
  // A cap of zero or less shows a full bar instead of dividing by it.
  if (body.ProgressBarLostEnergy != nullptr)
    body.ProgressBarLostEnergy->SetFillAmount(cap > 0 ? std::clamp(static_cast<float>(energy) / cap, 0.0f, 1.0f) : 1);
}

void SlotMachine::OnEnergyTimeUpdate(const Events::EnergyTimeUdateEvent& e) {
  if (_slotMachineVisual == nullptr || _slotMachineVisual->TimeEnergy == nullptr) return;
  // At the cap or above, this label may hold the "+n" written by UpdateEnergy, which a timer text
  // would overwrite.
  if (_slotManager->GetEnergy() >= _slotManager->GetMaxEnergy()) return;
  // A refill's frame carries a negative time; it shows as zero.
  const int seconds = std::max(0, static_cast<int>(e.Time));
  // The fraction of a second is dropped: 125.7 becomes 125, passed on as 2 minutes and 5 seconds.
  Scene::Kit::SetText(*_slotMachineVisual->TimeEnergy,
                      Scene::Kit::Key(SPINES_TIMER_TEXT, {_slotManager->GetCountUpdateEnergy(), seconds / 60, seconds % 60}));
}

void SlotMachine::OnEnergyTimeCountUpdate() { UpdateEnergy(); }

void SlotMachine::OnEnergyCountUpdate() {
  // During a spin the change is not drawn here: Generate draws the counter once as the spin
  // starts, and ShowPrize refreshes it after an energy prize.
  if (!_isWork) UpdateEnergy();
}

void SlotMachine::OnRewardFlight(const Events::RewardFlightEvent& reward) {
  // PlayCoinBurst sends this same event for coins, so the machine receives its own message and has
  // to let it pass.
  if (reward.Prize != TypePrize::Energy || reward.Count <= 0 || _slotMachineVisual == nullptr) return;
  const engine::TextLabel* counter = _slotMachineVisual->CountEnergyText;
  // With the counter out of sight no flight starts, and so nothing is held back from the number.
  if (counter == nullptr || !Scene::Kit::InSight(counter->GetNode())) return;
  const engine::Node* bar = counter->GetNode().Parent();
  const engine::Node* icon = bar != nullptr ? bar->Find("energy_icon") : nullptr;
  Scene::Kit::RewardFlight flight;
  flight.picture = "slot_symbol_energy";
  flight.size = {110, 110};
  // Only the number of icons is limited: a reward of 1 flies as 3 icons and one of 50 as 8. Fly is
  // given the full amount separately.
  flight.count = std::clamp(static_cast<int>(reward.Count), 3, 8);
  flight.from = reward.From.value_or(Scene::Kit::CanvasCentre(GetScene()));
  flight.to = icon != nullptr ? icon : &counter->GetNode();
  _energyArrival.Fly(GetScene(), flight, reward.Count, [this] { UpdateEnergy(); });
  // Redrawn after Fly, when the reward is already pending, so that a counter which had included it
  // steps back and can count up as the icons land.
  UpdateEnergy();
}

// The prize label, its count-up stopped and its scale reset; the caption
// shows only under an empty prize.
engine::TextLabel* SlotMachine::ResetLastPrize(bool empty) {
  if (_slotMachineVisual == nullptr) return nullptr;
  if (_slotMachineVisual->LastPrizeCaption != nullptr) _slotMachineVisual->LastPrizeCaption->SetActive(empty);
  if (_slotMachineVisual->LastPrize == nullptr) return nullptr;
  TweenHelper::ResetSequence(_seqLastPrize, false);
  _seqLastPrize.reset();
  engine::TextLabel* label = _slotMachineVisual->LastPrize;
  // Generate shrinks this label to nothing at the start of a spin, so without the reset the next
  // prize would be written but stay invisible.
  label->GetNode().SetLocalScale({1, 1});
  return label;
}

void SlotMachine::SetLastPrize(const std::string& text) {
  if (engine::TextLabel* label = ResetLastPrize(text.empty())) label->SetText(text);
}

void SlotMachine::SetLastPrize(const TextRef& text) {
  if (engine::TextLabel* label = ResetLastPrize(false)) Scene::Kit::SetText(*label, text);
}

void SlotMachine::CountLastPrize(int amount) {
  // Goes through SetLastPrize first to end the previous sequence and restore the scale. As "0" is
  // not empty, the caption is hidden too.
  SetLastPrize("0");
  if (_slotMachineVisual == nullptr || _slotMachineVisual->LastPrize == nullptr) return;
  engine::TextLabel* label = _slotMachineVisual->LastPrize;
  _seqLastPrize = TweenHelper::CreateSequence();
  // The counter is given the label's lifetime because the body, and the label with it, can be
  // destroyed while the amount is still counting.
  _seqLastPrize->Append(engine::tween::Counter(
      0, amount, COUNT_SECONDS, [label](int value) { label->SetText(std::to_string(value)); }, label->Lifetime()));
  // Joined, not appended: the punch starts together with the count and is over after 0.4 s of its
  // 1 s.
  _seqLastPrize->Join(engine::tween::PunchScale(label->GetNode(), {0.25f, 0.25f}, 0.4, 6, 1));
}

// ---- input ------------------------------------------------------------------

void SlotMachine::OnPointerDown() {
  if (IsPaused() || _slotMachineVisual == nullptr) return;
  SlotButtonAnim* button = _slotMachineVisual->SlotButtonAnim;
  // Comes before the test for a running spin, so one press during an automatic spin can both leave
  // the mode and stop the reels early.
  StopAutoSpin();
  if (!_slotManager->IsPossibleWork()) {
    if (button) button->PushMiddle();
    TryOpenPopUps();
    return;
  }
  if (_isWork) {
    if (!_isForceStop) {
      const auto& drums = _slotMachineVisual->SlotsDrums;
      for (size_t i = 0; i < drums.size(); ++i) {
        // The delays grow with the reel, 0.1 s, 0.2 s, 0.3 s, so that the reels stop one after
        // another from the first.
        const float d = static_cast<float>(i + 1) * EARLY_STOP_STEP_SECONDS;
        // A first reel already past its early stop leaves every reel alone.
        if (drums[i] != nullptr && !drums[i]->ForceStop(d) && i == 0) break;
      }
      // Set even when the first reel refused, so a spin gets one early-stop attempt; further
      // presses only move the button.
      _isForceStop = true;
    }
    if (button) button->PushMiddle();
    return;
  }
  PlaySound("SlotButton");
  if (button) button->PushDown();
  Generate();
  // Each press that gets this far starts the hold from zero. Update adds up the frames from here
  // until OnPointerUp ends the hold.
  _curTimePointer = 0;
  _isPointer = true;
  _isForceStop = false;
}

void SlotMachine::StopAutoSpin() {
  // Only the mode ends here; reels already turning run on to their prize.
  if (!_isAutoSlot) return;
  _isAutoSlot = false;
  // OnPointerUp leaves the button down while automatic mode is on, so it has to be raised here.
  if (_slotMachineVisual != nullptr && _slotMachineVisual->SlotButtonAnim) _slotMachineVisual->SlotButtonAnim->PushUp();
  SetSpinText();
}

void SlotMachine::OnPointerUp() {
  // A release always ends the hold, even while paused: a press held into a
  // pause must not count on towards automatic spinning afterwards.
  _isPointer = false;
  if (IsPaused() || _slotMachineVisual == nullptr) return;
  if (!_isAutoSlot && _slotMachineVisual->SlotButtonAnim) _slotMachineVisual->SlotButtonAnim->PushUp();
}

// Only asks for the next bet; the texts follow when OnMultiUpdate hears of the change. A running
// spin keeps its bet.
void SlotMachine::ChangeMulti() {
  if (_isWork) return;
  _economyManager->SetMulti(_economyManager->Multi() + 1);
}

void SlotMachine::SetMultiTexts() {
  const int multi = _economyManager->Multi();
  if (_slotMachineVisual && _slotMachineVisual->MultiBtnText)
    Scene::Kit::SetText(*_slotMachineVisual->MultiBtnText, Scene::Kit::Key(MULTI_BTN_TEXT, {multi}));
  if (MultiBannerText != nullptr) Scene::Kit::SetText(*MultiBannerText, Scene::Kit::Key(MULTI_BANNER_TEXT, {multi}));
}

void SlotMachine::OnMultiUpdate() {
  SetMultiTexts();
  if (MultiBanner == nullptr) return;
  // A bet of 1 multiplies nothing, so a banner still growing from an earlier change is stopped and
  // hidden at once.
  if (_economyManager->Multi() == 1) {
    TweenHelper::ResetSequence(_seqMulti);
    _seqMulti.reset();
    MultiBanner->SetActive(false);
    return;
  }
  // Quick changes of the bet while the banner is growing only replace its text, set above;
  // restarting each time would make it jump back to its small size.
  if (_seqMulti && _seqMulti->IsPlaying()) return;
  engine::Node& banner = *MultiBanner;
  _seqMulti = TweenHelper::ReplaceSequence(_seqMulti);
  banner.SetActive(true);
  banner.SetLocalScale({BANNER_START_SCALE, BANNER_START_SCALE});
  _seqMulti->Append(engine::tween::ScaleTo(banner, BANNER_END_SCALE, BANNER_SECONDS));
  // The banner is a node of its own and may be gone when the sequence ends, so the callback checks
  // its lifetime before using the reference.
  _seqMulti->AppendCallback([&banner, life = banner.Lifetime()] {
    if (!life.expired()) banner.SetActive(false);
  });
}

void SlotMachine::Update() {
  if (IsPaused() || _slotMachineVisual == nullptr) return;
  // EndOfSpin starts no spin itself. The next automatic one begins here, on the first unpaused
  // frame after it clears _isWork.
  if (_isAutoSlot && !_isWork) {
    if (_slotManager->IsPossibleWork()) {
      Generate();
    } else {
      // The mode is left before the popup is requested; otherwise the request would be sent again
      // every frame.
      StopAutoSpin();
      TryOpenPopUps();
    }
  } else if (!_isAutoSlot && _isPointer) {
    // The hold counts on while the press's own spin turns. With the default of 1 s the mode comes
    // on during that spin, and the next one is the first automatic spin.
    _curTimePointer += static_cast<float>(GetScene().Time().DeltaTime());
    if (_curTimePointer >= TimePointer) {
      _isAutoSlot = true;
      SetSpinText();
    }
  }
}

bool SlotMachine::OnKey(const engine::KeyEvent& key) {
  if (key.name != "space" && key.name != "return") return false;
  // Only the key that pressed may release. With Space held, a press of Return is refused and so is
  // its release, and Space goes on holding.
  if (!key.down) {
    // The release of a press this key made always lets go, as a finger's does.
    if (key.name != _keyHolding) return false;
    _keyHolding.clear();
    OnPointerUp();
    return true;
  }
  // A key presses the spin button only where a tap on it would reach it: not
  // from another screen, nor behind a window, a popup or a blocker.
  if (!_keyHolding.empty() || _slotMachineVisual == nullptr || _slotMachineVisual->EventTrigger == nullptr ||
      !engine::TapReaches(_slotMachineVisual->EventTrigger->GetNode()))
    return false;
  // Remembered before the press is handled, so that the release is still matched when
  // OnPointerDown returns early because of a pause.
  _keyHolding = key.name;
  OnPointerDown();
  return true;
}

void SlotMachine::TryOpenPopUps() {
  // A spin can be impossible for other reasons than energy; those pass without a popup.
  if (!_slotManager->EnoughEnergy()) _eventManager->Send(Events::OpenEnergyOffer{});
}

// ---- a spin -----------------------------------------------------------------

void SlotMachine::Generate() {
  if (_isWork || _slotMachineVisual == nullptr) return;
  const std::vector<int> results = _slotManager->TryGenerate();
  // No results means no spin: leaving before _isWork is set matters, because no reel would ever
  // finish to clear it.
  if (results.empty()) return;
  PlaySound("WorkSlot", true);
  _isWork = true;
  _countWorkSlot = 0;
  const auto& drums = _slotMachineVisual->SlotsDrums;
  const size_t reels = std::min(results.size(), drums.size());
  const float speedUp = _isAutoSlot ? 0.5f : 1.0f;
  for (size_t i = 0; i < reels; ++i) {
    // The third reel, i = 2, runs 1.3 + 0.2 * 2 = 1.7 s, or 0.85 s in automatic mode.
    const float duration = (REEL_SECONDS + REEL_STEP_SECONDS * static_cast<float>(i)) * speedUp;
    drums[i]->StartAnim(duration, results[i], i + 1 < reels);
  }
  // The previous prize shrinks away while the reels turn; ResetLastPrize brings the label back to
  // full size for the next text.
  if (_slotMachineVisual->LastPrize != nullptr) {
    engine::Node& prize = _slotMachineVisual->LastPrize->GetNode();
    _seqLastPrize = TweenHelper::ReplaceSequence(_seqLastPrize, false);
    _seqLastPrize->Append(engine::tween::ScaleTo(prize, 0.0f, LAST_PRIZE_SHRINK_SECONDS));
  }
  // Has to be called directly, because OnEnergyCountUpdate ignores changes from the moment _isWork
  // is set.
  UpdateEnergy();
}

void SlotMachine::OnReelComplete() {
  // Cleared with each reel, so a coin win of an earlier spin cannot lead to an ad after this one.
  // ShowPrize sets it again once the last reel has stopped.
  _isPrizeCoin = false;
  PlaySound("StopSlot");
  ++_countWorkSlot;
  // Completions are counted instead of watching the last reel, so the order in which the reels
  // stop does not matter.
  if (_slotMachineVisual == nullptr || _countWorkSlot < _slotMachineVisual->SlotsDrums.size()) return;
  StopSound("WorkSlot");
  ShowPrize();
  StartRoutine(EndOfSpin());
}

void SlotMachine::ShowPrize() {
  const Prize prize = _slotManager->TryGetPrize();
  switch (prize.TypePrize) {
    case TypePrize::Coin:
      // The sound's name is the symbol's name followed by the number of coins, so a new symbol
      // needs sounds named in this way.
      PlaySound(SymbolName(_slotManager->CurSlot()) + std::to_string(_slotManager->NumberCoinForAnim()));
      CountLastPrize(prize.Count);
      PlayCoinBurst(_slotManager->NumberCoinForAnim(), prize.Count);
      _isPrizeCoin = true;
      break;
    case TypePrize::Energy:
      PlaySound("Energy");
      SetLastPrize(Scene::Kit::Key("slot.prize.spins", {prize.Count}));
      _seqEnergy = TweenHelper::ReplaceSequence(_seqEnergy);
      // The counter waits half a second, so that the prize text is seen before the number changes.
      _seqEnergy->AppendInterval(ENERGY_REFRESH_DELAY);
      _seqEnergy->AppendCallback([this] { UpdateEnergy(); });
      break;
    case TypePrize::Protect:
      PlaySound("OtherSlotDrop");
      SetLastPrize(Scene::Kit::Key("slot.prize.shield", {1}));
      CreateAnimShield(prize.Count);
      break;
    case TypePrize::Attack:
      PlaySound("OtherSlotDrop");
      SetLastPrize(Scene::Kit::Key("slot.prize.attack"));
      // This pause lasts until the result popup's lock is released, which OnUnlocked turns into a
      // resume. The raid prize below works the same way.
      Pause(PauseReason::MiniGame);
      break;
    case TypePrize::Raid:
      PlaySound("OtherSlotDrop");
      SetLastPrize(Scene::Kit::Key("slot.prize.raid"));
      Pause(PauseReason::MiniGame);
      break;
    default:
      SetLastPrize("");
      break;
  }
}

void SlotMachine::PlayCoinBurst(int matched, int amount) {
  if (MoneyParticle == nullptr) return;
  // Multiplied before the integer division: with the defaults of 50 and 450, one symbol gives 500
  // / 3 = 166, two give 333 and three give 500.
  MoneyParticle->SetEmissionRate(static_cast<float>(matched * (MinCountParticle + MaxCountParticle) / 3));
  // The end of the spin waits for the burst: it must stop by itself.
  if (MoneyParticle->Settings().duration <= 0) MoneyParticle->Settings().duration = COIN_BURST_SECONDS;
  MoneyParticle->Play();
  // The won coins fly on to the coin counter in sight.
  _eventManager->Send(Events::RewardFlightEvent{TypePrize::Coin, amount, MoneyParticle->GetNode().WorldPosition()});
}

void SlotMachine::CreateAnimShield(int count) {
  if (AnimShield == nullptr) return;
  _seqShield = TweenHelper::ReplaceSequence(_seqShield);
  // The target must be set before GetAnim adds the flight to the sequence.
  if (ShieldPanel != nullptr) AnimShield->EndPos = ShieldPanel->PosForAnim;
  AnimShield->GetAnim(*_seqShield, count);
  // A count of zero ends with the shield panel being redrawn; any other count refreshes the energy
  // counter and adds the energy animation for that amount.
  if (count == 0) {
    ::Tavrix::Slot::ShieldPanel* panel = ShieldPanel;
    _seqShield->AppendCallback([panel, life = Lifetime()] {
      if (!life.expired() && panel != nullptr) panel->UpdateShields();
    });
  } else {
    _seqShield->AppendCallback([this] { UpdateEnergy(); });
    if (AnimEnergy != nullptr) AnimEnergy->GetAnim(*_seqShield, count);
  }
}

engine::Routine SlotMachine::EndOfSpin() {
  // The fixed second applies to every prize; the wait for the burst after it adds time only while
  // coins are still playing.
  co_await engine::Wait::Seconds(END_OF_SPIN_SECONDS);
  {
    auto coinsLanded = engine::Wait::Until([this] { return MoneyParticle == nullptr || !MoneyParticle->IsPlaying(); });
    co_await coinsLanded;
  }
  _isWork = false;
  // The reels stand still now, so a body change put off by OnMapUpgraded can be made without
  // losing a completion.
  if (_reloadPending) {
    _reloadPending = false;
    TryLoadSlotMachine();
  }
  // The ad comes before the energy check, so that the pause it sets keeps the popup from opening
  // at the same moment. In automatic mode Update makes that check instead.
  if (_isPrizeCoin && _adManager != nullptr && _adManager->IsInterstitialReady()) TryShowInterstitial();
  if (!IsPaused() && !_isAutoSlot && !_slotManager->IsPossibleWork()) TryOpenPopUps();
}

// ---- pausing ----------------------------------------------------------------

void SlotMachine::Pause(PauseReason reason) {
  // A reason already in the set is not added twice, yet its generation still rises, which outdates
  // any resume already waiting.
  _pauseReasons.insert(reason);
  ++_pauseGeneration[static_cast<int>(reason)];
}

void SlotMachine::TryShowInterstitial() {
  Pause(PauseReason::Ad);
  // If the ad starts during the call, OnStartShowInterstitial raises the count and the pause stays
  // until the ad's own events lift it. An unchanged count means that no ad started.
  const int seen = _startShowSeen;
  _adManager->TryShowInterstitial();
  // The ad may not show after all (readiness lost since the check): nothing
  // would resume the machine then.
  if (_startShowSeen == seen) _pauseReasons.erase(PauseReason::Ad);
}

void SlotMachine::OnStartShowInterstitial() {
  ++_startShowSeen;
  // Pauses here as well, because an ad may be started from outside this machine.
  Pause(PauseReason::Ad);
}

void SlotMachine::OnShowInterstitial() { StartResume(PauseReason::Ad); }

void SlotMachine::OnInterstitialFailed() { StartResume(PauseReason::Ad); }

void SlotMachine::OnUnlocked(const Events::Unlocked& e) {
  // The attack and raid result popup is its own lock key.
  if (e.Type == Raid::RaidFinishPopupKey()) StartResume(PauseReason::MiniGame);
}

void SlotMachine::StartResume(PauseReason reason) {
  // The generation is read now, before the routine's wait, so that it names the pause being ended.
  StartRoutine(Resume(reason, _pauseGeneration[static_cast<int>(reason)]));
}

engine::Routine SlotMachine::Resume(PauseReason reason, int generation) {
  // With no such pause there is nothing to wait for or lift, but the end of the ad or popup is
  // still a moment to offer energy.
  if (!_pauseReasons.contains(reason)) {
    if (!_isAutoSlot && !_slotManager->IsPossibleWork()) TryOpenPopUps();
    co_return;
  }
  co_await engine::Wait::Seconds(RESUME_SECONDS);
  if (!_isAutoSlot && !_slotManager->IsPossibleWork()) TryOpenPopUps();
  // If a pause of generation 1 is ending and another begins within the 1.5 s, the generation is 2
  // by now, and the newer pause is left for its own resume.
  if (_pauseGeneration[static_cast<int>(reason)] == generation) _pauseReasons.erase(reason);
}

void SlotMachine::OnMapUpgraded() {
  // Replacing the body under turning reels would lose the spin's end.
  if (_isWork) {
    _reloadPending = true;
  } else {
    TryLoadSlotMachine();
  }
  // The new map's spin count starts from zero at once, even when the body has to wait for the spin
  // to end.
  _slotManager->SetMapSpinsCount(0);
}

// ---- sounds -----------------------------------------------------------------

void SlotMachine::PlaySound(const std::string& name, bool loop) {
  // The namespace is spelled out because the member of the same name hides the free function;
  // without it the call would look only at the member.
  Tavrix::PlaySound(*_eventManager, name, loop);
}

void SlotMachine::StopSound(const std::string& name) {
  Events::Game_StopSound stop;
  stop.Name = name;
  _eventManager->Send(stop);
}

// ---- state dump ---------------------------------------------------------------

nlohmann::ordered_json SlotMachine::DumpState() const {
  nlohmann::ordered_json out;
  out["IsWork"] = _isWork;
  out["IsAutoSlot"] = _isAutoSlot;
  auto reasons = nlohmann::ordered_json::array();
  for (PauseReason reason : _pauseReasons) reasons.push_back(ReasonName(reason));
  out["PauseReasons"] = reasons;
  out["Body"] = _bodyName;
  const SlotMachineVisual* body = _slotMachineVisual;
  out["SpinText"] = body && body->SpinText ? body->SpinText->Text() : "";
  out["LastPrize"] = body && body->LastPrize ? body->LastPrize->Text() : "";
  out["EnergyIncoming"] = _energyArrival.Pending();
  out["ButtonPosition"] = body && body->SlotButtonAnim ? body->SlotButtonAnim->State() : "";
  auto reels = nlohmann::ordered_json::array();
  if (body != nullptr) {
    for (const SlotsDrum* drum : body->SlotsDrums) {
      // Missing reels are left out, so a position in this list can differ from the reel's index in
      // the body.
      if (drum == nullptr) continue;
      reels.push_back({{"Turning", drum->IsActive()},
                       {"TargetIndex", drum->NeedIndex()},
                       {"IndexOnLine", drum->IndexOnLine()},
                       {"Duration", drum->Duration()}});
    }
  }
  out["Reels"] = reels;
  if (MoneyParticle != nullptr) {
    // Starts as null, so the first coin always sets it and a burst without coins reports null
    // instead of a false height.
    nlohmann::ordered_json lowest = nullptr;
    for (const auto& coin : MoneyParticle->Particles())
      if (lowest.is_null() || coin.position.y < lowest.get<float>()) lowest = coin.position.y;
    out["CoinBurst"] = {{"Playing", MoneyParticle->IsPlaying()},
                        {"EmissionRate", MoneyParticle->Settings().emission_rate},
                        {"Particles", MoneyParticle->Particles().size()},
                        {"LowestY", lowest}};
  }
  return out;
}

}  // namespace Tavrix::Slot
