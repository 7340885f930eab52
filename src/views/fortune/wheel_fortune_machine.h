#pragma once
// The wheel of fortune screen: the start button spins the wheel onto the
// position the manager draws, the won amount pops up, the coins are paid
// when the wheel has stopped; while the cooldown runs a countdown replaces
// the button.
//
// Until the trusted clock is valid the manager counts the wheel as free, and
// a spin then would record the frozen start-up time, so the wheel could be
// spun again and again during an offline start; the screen shows "Free spin
// soon" instead of the button until the clock is valid.
//
// A spin holds the WheelFortuneLook lock for its animation (the screen
// switcher refuses to leave the wheel meanwhile). A tap while a spin runs is
// refused, so a spin always releases its lock and pays; destroying the view
// mid-spin releases the lock too. The disk's labels follow the prizes in
// force, also when the wheel sheet arrives or is reloaded later. Registers
// "WheelFortuneMachine" with the state dump.

#include <cstdint>
#include <string>
#include <vector>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/anim/sequence.h"
#include "engine/scene/component.h"
#include "kit/held_lock.h"
#include "core/texts.h"

namespace engine {
class Button;
class Node;
class ParticleEmitter;
class StateDump;
class TextLabel;
}  // namespace engine

namespace Tavrix {
class EventManager;
class LockManager;
namespace TimeUtils {
class TimeManager;
}  // namespace TimeUtils
namespace Events {
struct WheelFortuneConfigsLoadedEvent;
struct WheelFortuneTimeUpdateEvent;
}  // namespace Events
}  // namespace Tavrix

namespace Tavrix::WheelFortune {

class WheelFortuneManager;

class WheelFortuneMachine : public engine::Component, public IInjectable {
 public:
  // The keys of the countdown (hours, minutes, seconds) and of the text
  // shown while the clock is not trusted yet.
  static constexpr const char* FREE_SPIN_IN_TEXT = "fortune.free_spin_in";
  static constexpr const char* CLOCK_WAIT_TEXT = "fortune.free_spin_soon";
  // Whole turns the wheel makes before it settles (at least this many), over
  // SPIN_SECONDS: a short wind-up, then a long slow-down. Its fastest is
  // about 14 degrees a frame at 60 frames a second, under a third of a
  // 45-degree segment, so the wheel reads as turning, never strobing.
  static constexpr float SPIN_TURNS_DEGREES = 1080;
  static constexpr double SPIN_SECONDS = 5;
  static constexpr double SPIN_WIND_UP_SECONDS = 0.6;

  // Scene values: per position, the wheel rotation (degrees) that brings it
  // under the pointer; the rotating wheel; one label per position; the
  // won-amount label; the effect; the button; the countdown panel and label.
  std::vector<float> PosAngles;
  engine::Node* WheelObject = nullptr;
  std::vector<engine::TextLabel*> WheelTexts;
  engine::TextLabel* PrizeText = nullptr;
  engine::ParticleEmitter* ParticleSystem = nullptr;
  engine::Button* StartButton = nullptr;
  engine::Node* TimerObject = nullptr;
  engine::TextLabel* TimerSpinText = nullptr;

  WheelFortuneMachine();
  ~WheelFortuneMachine() override;

  void Inject(Container& container) override;

  // The start button's action.
  void TrySpin();
  // Shows the countdown or the button, and the prize labels.
  void Setting();
  bool IsSpinning() const;
  // The wheel can be spun now: the trusted clock is valid and no cooldown runs.
  bool IsAvailable() const;

  // "Free spin in hh:mm:ss" for `seconds` left, each part truncated.
  static TextRef FormatCountdown(float seconds);
  // The turn (degrees, negative: clockwise) from the wheel's rotation
  // `current` (any value; taken modulo 360) onto `target`.
  static float SpinDelta(float current, float target);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnWheelFortuneTimeUpdate(const Events::WheelFortuneTimeUpdateEvent& update);
  static void AppendTurn(engine::Sequence& seq, engine::Node& wheel, float delta);
  void OnWheelFortuneUpdate();
  // Prizes from a sheet (at start-up or reloaded) show on the disk; a spin
  // under way keeps the labels it was drawn against until it ends.
  void OnWheelFortuneConfigsLoaded(const Events::WheelFortuneConfigsLoadedEvent& loaded);
  void BuildSpin(int index);
  void ResetSpin();

  EventManager* _eventManager = nullptr;
  WheelFortuneManager* _wheelFortuneManager = nullptr;
  LockManager* _lockManager = nullptr;
  TimeUtils::TimeManager* _timeManager = nullptr;
  engine::StateDump* _dump = nullptr;
  Subscriptions _subs;
  engine::SequencePtr _seq;
  Scene::Kit::HeldLock _look;
};

}  // namespace Tavrix::WheelFortune
