#pragma once
// The column of the three screens (village at the bottom, slot machine, wheel
// on top): lays them out for the display (with the notch), turns swipes on
// the swipe surface and ChangeScreenEvent into moves between neighbours,
// animated over 0.75 s. Starts on the slot screen. Up/Down keys move as the
// matching swipe would, and only where a swipe could be made (nothing covers
// the column). Dump entry "ScrollArea": {"Screen", "Moving", "PosY"}.
//
// While the slot machine holds the slot screen (ISlotMachineWork: a spin or
// automatic spinning) the village and the wheel are refused; the tutorial's
// own move to the village then waits for the spin's end.
//
// Pointer positions are window pixels (y down): swipe angles are taken on
// the y-up vector, so a finger moving down goes up the column (towards the
// wheel), as the rules say.

#include <nlohmann/json.hpp>

#include <optional>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/anim/sequence.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_event.h"
#include "events/screen_events.h"
#include "views/ui/scroll_area_layout.h"
#include "ui/scroll_area_types.h"

namespace engine {
class Node;
class PointerReceiver;
class StateDump;
}  // namespace engine

namespace Tavrix {
class LockManager;
namespace Tutor {
class TutorManager;
}  // namespace Tutor
}  // namespace Tavrix

namespace Tavrix::UI {

class ISlotMachineWork;

class ScrollArea final : public engine::Component, public IInjectable, public engine::IKeyHandler {
 public:
  using Screen = ScrollAreaScreen;
  using DirectionSwap = ScrollAreaDirectionSwap;

  // Set by the scene.
  engine::Node* GameRectTransform = nullptr;
  engine::Node* SlotMachine = nullptr;  // the slot screen (its machine implements ISlotMachineWork)
  engine::Node* MiddleZoneGS = nullptr;
  engine::Node* MiddleZoneSF = nullptr;
  engine::Node* Fortune = nullptr;
  engine::PointerReceiver* EventTrigger = nullptr;  // the swipe surface
  ScrollAreaValues Values;

  ~ScrollArea() override;
  void Inject(Container& container) override;
  bool OnKey(const engine::KeyEvent& key) override;

  Screen CurrentScreen() const { return _curScreen; }
  bool IsMoving() const;
  // The column's y that shows `screen`.
  float GetPosY(Screen screen) const;
  void TryChangeScreen(DirectionSwap direction);
  void UpdateRects();
  nlohmann::ordered_json DumpState() const;

  // The swipe surface's listeners (window pixels).
  void StartScroll(engine::PointF position);
  void EndScroll(engine::PointF position);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnSizeChanged() override { UpdateRects(); }
  void Update() override;

 private:
  void OnChangeSreen(const Events::ChangeScreenEvent& e);
  void TrySwapUp();
  void TrySwapDown();
  void TryOpenSlot();
  void TryOpenFortune();
  void TryOpenGame();
  void Open(Screen screen);
  void AnimChangeScreen();
  ISlotMachineWork* Machine() const;
  bool IsSlotWorking() const;
  bool SwipeReachable() const;

  static constexpr float UP_ANGLE = 45;
  static constexpr float DOWN_ANGLE = 135;

  EventManager* _eventManager = nullptr;
  LockManager* _lockManager = nullptr;
  Tutor::TutorManager* _tutorManager = nullptr;
  engine::StateDump* _dump = nullptr;
  Subscriptions _subs;
  Screen _curScreen = Screen::Slot;
  bool _isScroll = false;
  engine::PointF _startPointScroll;
  engine::SequencePtr _seqChangeSceen;
  std::weak_ptr<const void> _triggerLife;
  engine::ListenerId _downListener = 0, _upListener = 0;
  ScrollAreaLayout _layout;
  // The tutorial's screen, waiting for the running spin to end.
  std::optional<Screen> _tutorialScreen;
};

}  // namespace Tavrix::UI
