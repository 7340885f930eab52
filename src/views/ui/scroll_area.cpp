/*
 * Slides one column holding the Game, Slot and Fortune screens so that the current one is in view.
 * Swipes and keys pass through TryChangeScreen as single steps, while ChangeScreenEvent names its
 * target in OnChangeSreen; both end in the TryOpen methods, which apply their own refusals before
 * calling Open. _curScreen is the state they share: it holds the target screen, and both the
 * layout and the slide take the column's position from it. A tutorial move held up by a spin is
 * parked in _tutorialScreen until Update can make it.
 */
#include "views/ui/scroll_area.h"

#include <cmath>
#include <numbers>

#include "core/container.h"
#include "core/lock_manager.h"
#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/scene/pointer_receiver.h"
#include "engine/scene/scene.h"
#include "engine/scene/tap_aim.h"
#include "events/map_events.h"
#include "fortune/wheel_fortune_look.h"
#include "kit/pointer.h"
#include "tutor/tutor_lock_scroll.h"
#include "tutor/tutor_manager.h"
#include "sound/play_sound.h"
#include "ui/slot_machine_work.h"

namespace Tavrix::UI {
namespace {

const char* ScreenName(ScrollAreaScreen screen) {
  switch (screen) {
    case ScrollAreaScreen::Game:
      return "Game";
    case ScrollAreaScreen::Slot:
      return "Slot";
    case ScrollAreaScreen::Fortune:
      return "Fortune";
  }
  return "?";
}

constexpr double CHANGE_SECONDS = 0.75;

}  // namespace

void ScrollArea::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _lockManager = &container.Resolve<LockManager>();
  _tutorManager = &container.Resolve<Tutor::TutorManager>();
  _subs.Bind(*_eventManager);
  _dump = container.TryResolve<engine::StateDump>();
  if (_dump) _dump->Register("ScrollArea", [this] { return DumpState(); });
}

ScrollArea::~ScrollArea() {
  if (_dump) _dump->Unregister("ScrollArea");
}

void ScrollArea::Awake() {
  if (EventTrigger != nullptr) {
    // The trigger's lifetime is kept beside the listeners, so OnDestroy can tell whether the
    // trigger still exists before it removes them.
    _triggerLife = EventTrigger->Lifetime();
    _downListener = EventTrigger->OnPointerDownEvent.Add([this](engine::PointF p) { StartScroll(p); });
    _upListener = EventTrigger->OnPointerUpEvent.Add([this](engine::PointF p) { EndScroll(p); });
  }
  UpdateRects();
}

void ScrollArea::OnEnable() { _subs.Subscribe<Events::ChangeScreenEvent>(this, &ScrollArea::OnChangeSreen); }

void ScrollArea::OnDisable() {
  TweenHelper::ResetSequence(_seqChangeSceen);
  _seqChangeSceen = nullptr;
  // Screen requests are heard only while the column is enabled; the pointer listeners stay on
  // until OnDestroy.
  _subs.Clear();
}

// A swipe surface that outlives the column must not call back here.
void ScrollArea::OnDestroy() {
  if (EventTrigger == nullptr || _triggerLife.expired()) return;
  EventTrigger->OnPointerDownEvent.Remove(_downListener);
  EventTrigger->OnPointerUpEvent.Remove(_upListener);
}

void ScrollArea::UpdateRects() {
  engine::Node& root = GetNode();
  root.SetStretch();
  const float height = root.RectHeight();
  _layout = ComputeScrollAreaLayout(height, GetScene().GetCanvas().SafeTopReference(), Values);
  if (GameRectTransform) GameRectTransform->SetStretch();
  // The bands span the full width at a fixed height. Bands, screens and trigger may each be left
  // unset by the scene, and are then skipped.
  for (auto [band, y] : {std::pair{MiddleZoneGS, _layout.MiddleGSY}, std::pair{MiddleZoneSF, _layout.MiddleSFY}}) {
    if (!band) continue;
    band->SetAnchors({0, 0.5f}, {1, 0.5f});
    band->SetSizeDelta({0, Values.MiddleHeight});
    band->SetAnchoredPosition({0, y});
  }
  for (auto [screen, y] : {std::pair{SlotMachine, _layout.SlotY}, std::pair{Fortune, _layout.FortuneY}}) {
    if (!screen) continue;
    screen->SetStretch();
    screen->SetAnchoredPosition({0, y});
  }
  if (EventTrigger) {
    engine::Node& tap = EventTrigger->GetNode();
    tap.SetAnchors({0, 0.5f}, {1, 0.5f});
    tap.SetSizeDelta({root.SizeDelta().x, _layout.TapAreaHeight});
    tap.SetAnchoredPosition({0, _layout.TapAreaY});
  }
  // No animation: the current screen is in view at once.
  TweenHelper::ResetSequence(_seqChangeSceen, false);
  _seqChangeSceen = nullptr;
  // The position follows from the new layout and _curScreen, so a layout update in mid-slide lands
  // on the slide's target.
  root.SetAnchoredPosition({0, GetPosY(_curScreen)});
}

// The column moves opposite to the screen's place in it: a slot screen laid out at y = 2000 comes
// into view with the column at -2000.
float ScrollArea::GetPosY(Screen screen) const {
  switch (screen) {
    case Screen::Game:
      return 0;
    case Screen::Slot:
      return -_layout.SlotY;
    case Screen::Fortune:
      return -_layout.FortuneY;
  }
  return 0;
}

bool ScrollArea::IsMoving() const { return _seqChangeSceen && _seqChangeSceen->IsPlaying(); }

void ScrollArea::StartScroll(engine::PointF position) {
  _isScroll = true;
  _startPointScroll = position;
}

void ScrollArea::EndScroll(engine::PointF position) {
  // A release with no press before it has no start point to measure from.
  if (!_isScroll) return;
  _isScroll = false;
  const engine::PointF delta = Scene::Kit::YUpDelta(_startPointScroll, position);
  const float length = std::hypot(delta.x, delta.y);
  if (length < Scene::Kit::SWIPE_MIN_PIXELS) return;
  // Unsigned angle to up (0, 1), 0..180 degrees.
  const float angle = std::acos(std::clamp(delta.y / length, -1.f, 1.f)) * 180.f / std::numbers::pi_v<float>;
  // Directions name the move between screens, not the finger's: a drag straight up measures 0
  // degrees and falls on the Down side, a drag straight down measures 180 and falls on the Up
  // side. An angle between the two limits stays None.
  DirectionSwap direction = DirectionSwap::None;
  if (angle < DOWN_ANGLE)
    direction = DirectionSwap::Down;
  else if (angle > UP_ANGLE)
    direction = DirectionSwap::Up;
  TryChangeScreen(direction);
}

void ScrollArea::TryChangeScreen(DirectionSwap direction) {
  if (_lockManager->IsLocked<Tutor::TutorLockScroll>()) return;
  // Sent for None as well, and before the move is tried, so it reports the swipe and not a change
  // of screen.
  _eventManager->Send(Events::SwapScreenEvent{direction});
  switch (direction) {
    case DirectionSwap::None:
      return;
    case DirectionSwap::Down:
      TrySwapDown();
      return;
    case DirectionSwap::Up:
      TrySwapUp();
      return;
  }
  // Each case above returns, so this is reached only by a value outside the enum.
  engine::log::Error("Don't support type {0}!!!", static_cast<int>(direction));
}

// Up runs Game, Slot, Fortune, one screen at a time, and does nothing on Fortune; TrySwapDown runs
// the same order backwards.
void ScrollArea::TrySwapUp() {
  if (_curScreen == Screen::Slot)
    TryOpenFortune();
  else if (_curScreen == Screen::Game)
    TryOpenSlot();
}

void ScrollArea::TrySwapDown() {
  if (_curScreen == Screen::Fortune)
    TryOpenSlot();
  else if (_curScreen == Screen::Slot)
    TryOpenGame();
}

ISlotMachineWork* ScrollArea::Machine() const {
  return SlotMachine != nullptr ? SlotMachine->GetComponentInChildren<ISlotMachineWork>(true) : nullptr;
}

bool ScrollArea::IsSlotWorking() const {
  const ISlotMachineWork* machine = Machine();
  // With no slot screen or no machine in it, nothing holds the player and the other screens can
  // open.
  return machine != nullptr && machine->HoldsSlotScreen();
}

void ScrollArea::TryOpenSlot() {
  // Entering the slot screen is barred by the building-upgrade and wheel locks; the other two
  // TryOpen methods are barred by a machine that holds its screen.
  if (_curScreen == Screen::Slot || _lockManager->IsLocked<Events::BuildingUpgrade>() ||
      _lockManager->IsLocked<WheelFortune::WheelFortuneLook>())
    return;
  Open(Screen::Slot);
}

void ScrollArea::TryOpenFortune() {
  if (_curScreen == Screen::Fortune || IsSlotWorking()) return;
  Open(Screen::Fortune);
}

void ScrollArea::TryOpenGame() {
  if (_curScreen == Screen::Game || IsSlotWorking()) return;
  Open(Screen::Game);
}

void ScrollArea::Open(Screen screen) {
  // The target becomes current before the slide starts, since AnimChangeScreen reads it. Two quick
  // Up swipes from Game therefore go to Slot and then Fortune, the second slide replacing the
  // first.
  _curScreen = screen;
  AnimChangeScreen();
  PlaySound(*_eventManager, "ChangeScreen");
}

void ScrollArea::AnimChangeScreen() {
  _seqChangeSceen = TweenHelper::ReplaceSequence(_seqChangeSceen);
  _seqChangeSceen->Append(
      engine::tween::AnchoredMoveY(GetNode(), GetPosY(_curScreen), CHANGE_SECONDS).SetEase(engine::Ease::InOutQuad));
}

void ScrollArea::OnChangeSreen(const Events::ChangeScreenEvent& e) {
  // Past step index 1 of an active tutorial, requests by event are dropped; swipes and keys do not
  // pass this test and depend on the scroll lock alone.
  if (_tutorManager->IsActive() && _tutorManager->IndexStep() > 1) return;
  if (_lockManager->IsLocked<Tutor::TutorLockScroll>()) return;
  // The tutorial's first step sends the player to the village and then locks
  // the screens: when a spin holds the slot screen, the move waits for its
  // end instead of leaving the tutorial on the wrong screen.
  if (_tutorManager->IsActive() && e.Screen != _curScreen && e.Screen != Screen::Slot && IsSlotWorking()) {
    _tutorialScreen = e.Screen;
    // Stopping the auto spin lets the hold come to an end; Update waits for exactly that.
    if (ISlotMachineWork* machine = Machine()) machine->StopAutoSpin();
    return;
  }
  switch (e.Screen) {
    case Screen::Fortune:
      TryOpenFortune();
      return;
    case Screen::Slot:
      TryOpenSlot();
      return;
    case Screen::Game:
      TryOpenGame();
      return;
  }
  engine::log::Error("Type {0} isn't support!!!", static_cast<int>(e.Screen));
}

void ScrollArea::Update() {
  if (!_tutorialScreen || IsSlotWorking()) return;
  const Screen screen = *_tutorialScreen;
  // Cleared before the attempt, so the parked move is tried once and not repeated if it is
  // refused. It goes straight to TryOpen, so a scroll lock taken in the meantime does not stop it.
  _tutorialScreen.reset();
  // Slot is never parked, so anything other than Fortune here is Game.
  if (screen == Screen::Fortune)
    TryOpenFortune();
  else
    TryOpenGame();
}

bool ScrollArea::SwipeReachable() const {
  // A swipe starts on the column where nothing above it catches the finger:
  // no window, popup, blocker or mini-game covers the middle of the canvas.
  const engine::Node* hit = engine::TapTargetAt(GetScene(), {engine::Canvas::REFERENCE_WIDTH / 2,
                                                             engine::Canvas::REFERENCE_HEIGHT / 2});
  // A hit on any descendant counts, so the walk climbs the parents until it meets the column; no
  // hit at all gives false.
  for (const engine::Node* n = hit; n; n = n->Parent())
    if (n == &GetNode()) return true;
  return false;
}

bool ScrollArea::OnKey(const engine::KeyEvent& key) {
  if (key.name != "up" && key.name != "down") return false;
  // The key is the swipe: it does nothing where the swipe could not be made.
  if (!SwipeReachable()) return false;
  // Only the press moves the column, though the release also returns true. The up key gives Up,
  // the same direction as a downward drag.
  if (key.down) TryChangeScreen(key.name == "up" ? DirectionSwap::Up : DirectionSwap::Down);
  return true;
}

nlohmann::ordered_json ScrollArea::DumpState() const {
  return {{"Screen", ScreenName(_curScreen)}, {"Moving", IsMoving()}, {"PosY", GetNode().AnchoredPosition().y}};
}

}  // namespace Tavrix::UI
