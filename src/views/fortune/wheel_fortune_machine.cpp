/*
 * Runs the free wheel spin on screen, from the tap to the payout. A tap has the manager use up the
 * free spin and pick the prize index; a sequence then turns the wheel to that index's angle, shows
 * the prize text and finally claims the prize. A held look lock together with the sequence marks
 * the spin as running, which blocks further taps and keeps the countdown hidden. Wheel events and
 * config loads refresh the same labels, timer and button through one method, Setting.
 */
#include "views/fortune/wheel_fortune_machine.h"

#include <fmt/format.h>

#include <cmath>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/int_helper.h"
#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/text_label.h"
#include "events/config_events.h"
#include "events/time_events.h"
#include "views/fortune/icon_daily_bonus.h"
#include "fortune/wheel_fortune_look.h"
#include "fortune/wheel_fortune_manager.h"
#include "time/time_manager.h"
#include "kit/localized_text.h"
#include "kit/click_action.h"

namespace Tavrix::WheelFortune {

namespace {
constexpr const char* DUMP_NAME = "WheelFortuneMachine";
}  // namespace

WheelFortuneMachine::WheelFortuneMachine() = default;
WheelFortuneMachine::~WheelFortuneMachine() = default;

void WheelFortuneMachine::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _subs.Bind(*_eventManager);
  _wheelFortuneManager = &container.Resolve<WheelFortuneManager>();
  _lockManager = &container.Resolve<LockManager>();
  _timeManager = &container.Resolve<TimeUtils::TimeManager>();
  // Optional, unlike the other services: Start and OnDestroy skip the dump when this is null.
  _dump = container.TryResolve<engine::StateDump>();
}

void WheelFortuneMachine::Start() {
  _subs.Subscribe<Events::WheelFortuneTimeUpdateEvent>(this, &WheelFortuneMachine::OnWheelFortuneTimeUpdate);
  _subs.Subscribe<Events::WheelFortuneUpdateEvent>(this, &WheelFortuneMachine::OnWheelFortuneUpdate);
  _subs.Subscribe<Events::WheelFortuneConfigsLoadedEvent>(this, &WheelFortuneMachine::OnWheelFortuneConfigsLoaded);
  Scene::Kit::SetClickAction(StartButton, [this] { TrySpin(); });
  Setting();
  if (PrizeText != nullptr) PrizeText->GetNode().SetActive(false);
  if (_dump != nullptr) {
    _dump->Register(DUMP_NAME, [this] {
      nlohmann::ordered_json state;
      state["Spinning"] = IsSpinning();
      state["PrizeText"] = PrizeText != nullptr ? PrizeText->Text() : std::string();
      state["PrizeShown"] = PrizeText != nullptr && PrizeText->GetNode().ActiveInHierarchy();
      state["TimerShown"] = TimerObject != nullptr && TimerObject->ActiveSelf();
      state["TimerText"] = TimerSpinText != nullptr ? TimerSpinText->Text() : std::string();
      state["StartButtonShown"] = StartButton != nullptr && StartButton->GetNode().ActiveSelf();
      state["WheelAngle"] = WheelObject != nullptr ? WheelObject->LocalRotation() : 0.0f;
      const auto* badge = GetScene().FindComponent<IconDailyBonus>(true);
      state["BadgeShown"] = badge != nullptr && badge->GetNode().ActiveSelf();
      return state;
    });
  }
}

// The dump callback captures this object, so it has to be unregistered before the object goes.
void WheelFortuneMachine::OnDestroy() {
  _subs.Clear();
  if (_dump != nullptr) _dump->Unregister(DUMP_NAME);
  ResetSpin();
}

// Either sign is enough: the lock counts from the tap itself, before the sequence has made its
// first step, and the sequence counts for as long as it plays.
bool WheelFortuneMachine::IsSpinning() const { return _look.Held() || (_seq && _seq->IsPlaying()); }

bool WheelFortuneMachine::IsAvailable() const {
  return _timeManager->IsTimeValidate() && !_wheelFortuneManager->IsUsedFortune();
}

void WheelFortuneMachine::Setting() {
  const bool available = IsAvailable();
  // The countdown comes after the prize, not while the wheel still turns.
  if (TimerObject != nullptr) TimerObject->SetActive(!available && !IsSpinning());
  if (StartButton != nullptr) StartButton->GetNode().SetActive(available);
  if (!_timeManager->IsTimeValidate() && TimerSpinText != nullptr)
    Scene::Kit::SetText(*TimerSpinText, Scene::Kit::Key(CLOCK_WAIT_TEXT));
  // Labels beyond the end of the coin list are blanked, so a short or empty list leaves no old
  // amounts on the wheel.
  const auto& coins = _wheelFortuneManager->GetFortunePrizeCoins();
  for (size_t i = 0; i < WheelTexts.size(); ++i) {
    if (WheelTexts[i] == nullptr) continue;
    WheelTexts[i]->SetText(i < coins.size() ? IntHelper::ToStringWithPrefix(coins[i]) : std::string());
  }
}

void WheelFortuneMachine::TrySpin() {
  // A second tap while the wheel turns would replace the running spin, whose
  // release and payment would then never run.
  if (IsSpinning()) return;
  Setting();
  if (!_timeManager->IsTimeValidate()) return;
  // The prize is fixed here, before the wheel moves; the animation only leads to it. A negative
  // index means no spin was granted, and nothing has been changed on the wheel.
  const int index = _wheelFortuneManager->TryUseFree();
  if (index < 0) return;
  if (PrizeText != nullptr) {
    const auto& coins = _wheelFortuneManager->GetFortunePrizeCoins();
    PrizeText->SetText(std::to_string(coins[static_cast<size_t>(index)]));
  }
  BuildSpin(index);
  // Runs again after BuildSpin has taken the look, so that IsSpinning is now true and the
  // countdown stays hidden although the free spin is used.
  Setting();
}

// Gives the negative turn from the current angle to the target, with the extra turns added. The
// angle is first brought into 0 to 360, as fmod keeps the sign: -30 becomes 330. For a target of
// 90 the result is 90 - 330 - 360, or -600, less SPIN_TURNS_DEGREES.
float WheelFortuneMachine::SpinDelta(float current, float target) {
  float normalised = std::fmod(current, 360.0f);
  if (normalised < 0) normalised += 360.0f;
  float delta = target - normalised - SPIN_TURNS_DEGREES;
  if (normalised > target) delta -= 360.0f;
  return delta;
}

void WheelFortuneMachine::AppendTurn(engine::Sequence& seq, engine::Node& wheel, float delta) {
  // A wind-up that eases in, then a long ease-out whose start speed matches
  // the wind-up's end speed (2 a1 / t1 = 3 a2 / t2): one smooth peak.
  const double t1 = SPIN_WIND_UP_SECONDS, t2 = SPIN_SECONDS - SPIN_WIND_UP_SECONDS;
  // Solving the speed equation for a1 + a2 = delta gives shares in the ratio t1/2 to t2/3. With t1
  // = 1 and t2 = 3, for example, that is 0.5 to 1, so the wind-up covers a third of the turn.
  const float windUp = delta * static_cast<float>((t1 / 2) / (t1 / 2 + t2 / 3));
  seq.Append(engine::tween::LocalRotateBy(wheel, windUp, t1).SetEase(engine::Ease::InQuad));
  seq.Append(engine::tween::LocalRotateBy(wheel, delta - windUp, t2).SetEase(engine::Ease::OutCubic));
}

void WheelFortuneMachine::BuildSpin(int index) {
  float target = 0;
  if (index < static_cast<int>(PosAngles.size())) {
    target = PosAngles[static_cast<size_t>(index)];
  } else {
    engine::log::Error("WheelFortuneMachine: no angle for position {0} ({1} angles); the wheel stops at 0", index,
                       PosAngles.size());
  }
  _seq = TweenHelper::ReplaceSequence(_seq);
  engine::Sequence& seq = *_seq;
  // Taken in the tap, not in the sequence's first step a frame later: a tap
  // on the way back in the same frame must find the wheel turning.
  _look.Take<WheelFortuneLook>(*_lockManager);
  if (WheelObject != nullptr) {
    AppendTurn(seq, *WheelObject, SpinDelta(WheelObject->LocalRotation(), target));
    engine::Node* wheel = WheelObject;
    // The callback runs seconds later, so it checks this lifetime token before it touches the
    // wheel node, which may be gone by then.
    auto wheelAlive = wheel->Lifetime();
    // Sets the exact angle after the relative turns, so rounding errors and whole turns don't
    // build up from spin to spin.
    seq.AppendCallback([wheel, wheelAlive, target] {
      if (!wheelAlive.expired()) wheel->SetLocalRotation(target);
    });
  } else {
    // Without a wheel node the sequence still waits as long as a turn takes, so the prize comes at
    // the usual time.
    seq.AppendInterval(SPIN_SECONDS);
  }
  seq.AppendCallback([this] {
    if (ParticleSystem != nullptr) ParticleSystem->Play();
    if (PrizeText != nullptr) {
      PrizeText->GetNode().SetActive(true);
      // Starts from zero scale so that the text grows into view: up to 1.5 in 0.75 seconds, then
      // back to 1 in 0.25. The interval used without a text lasts the same one second.
      PrizeText->GetNode().SetLocalScale({0, 0});
    }
  });
  if (PrizeText != nullptr) {
    seq.Append(engine::tween::ScaleTo(PrizeText->GetNode(), 1.5f, 0.75));
    seq.Append(engine::tween::ScaleTo(PrizeText->GetNode(), 1.0f, 0.25));
  } else {
    seq.AppendInterval(1.0);
  }
  // The last step: the look is released before the prize is claimed, so whatever the claim sets
  // off no longer finds it held.
  seq.AppendCallback([this] {
    if (PrizeText != nullptr) PrizeText->GetNode().SetActive(false);
    _look.Release();
    if (ParticleSystem != nullptr) ParticleSystem->Stop();
    _wheelFortuneManager->TryGetPrize();
  });
}

// Releases the look itself, because a spin stopped midway does not reach the last callback that
// normally does so.
void WheelFortuneMachine::ResetSpin() {
  TweenHelper::ResetSequence(_seq);
  _seq.reset();
  _look.Release();
}

void WheelFortuneMachine::OnWheelFortuneTimeUpdate(const Events::WheelFortuneTimeUpdateEvent& update) {
  // Brings the timer back if it is hidden, but not during a spin. The text below is updated even
  // then, so it is current once the timer shows.
  if (TimerSpinText != nullptr && !TimerSpinText->GetNode().ActiveInHierarchy() && TimerObject != nullptr &&
      !IsSpinning()) {
    TimerObject->SetActive(true);
  }
  if (TimerSpinText != nullptr) Scene::Kit::SetText(*TimerSpinText, FormatCountdown(update.Time));
}

void WheelFortuneMachine::OnWheelFortuneUpdate() {
  if (TimerObject != nullptr) TimerObject->SetActive(false);
  if (StartButton != nullptr) StartButton->GetNode().SetActive(true);
  // Also sent when the clock becomes valid: the refresh decides.
  Setting();
}

void WheelFortuneMachine::OnWheelFortuneConfigsLoaded(const Events::WheelFortuneConfigsLoadedEvent& loaded) {
  // A failed load leaves the labels as they are. One that arrives during a spin is not shown at
  // once; the next Setting call reads the new amounts.
  if (loaded.Success && !IsSpinning()) Setting();
}

TextRef WheelFortuneMachine::FormatCountdown(float seconds) {
  // NaN, infinity and negative times count as zero, which also keeps the integer casts below
  // defined for them.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Fractions are cut off and hours don't wrap into days: 3725.9 seconds gives 1, 2 and 5, and
  // 90000 gives 25, 0 and 0.
  const auto hours = static_cast<int64_t>(seconds / 3600);
  const auto minutes = static_cast<int64_t>(std::fmod(seconds, 3600.0f) / 60);
  const auto secs = static_cast<int64_t>(std::fmod(seconds, 60.0f));
  return Scene::Kit::Key(FREE_SPIN_IN_TEXT, {hours, minutes, secs});
}

}  // namespace Tavrix::WheelFortune
