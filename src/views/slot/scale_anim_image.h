#pragma once
// The prize icon pop on the slot screen: an energy, attack or raid prize
// queues (queue GetPrize, priority 0) a pop of the symbol's picture that
// grows, waits and shrinks away in 2 s while it holds the lock
// ScaleAnimImage, so the opening of the mini-game (priority 1 of the same
// queue) waits for it. The class is its own lock key.
//
// Disabled or destroyed mid-pop, it releases the lock (once), and a queued
// pop whose view is gone or disabled does nothing.

#include <string>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/anim/sequence.h"
#include "engine/scene/component.h"
#include "kit/held_lock.h"

namespace engine {
class Image;
}  // namespace engine

namespace Tavrix {
class EventManager;
class LockManager;
class QueueManager;
namespace Events {
struct GetPrize;
}  // namespace Events
}  // namespace Tavrix

namespace Tavrix::Slot {

struct SpritesSetting;

class ScaleAnimImage : public engine::Component, public IInjectable {
 public:
  static constexpr float START_SCALE = 0.3f;
  static constexpr double GROW_SECONDS = 0.5;
  static constexpr double HOLD_SECONDS = 1;
  static constexpr float END_SCALE = 0.4f;
  static constexpr double SHRINK_SECONDS = 0.5;

  void Inject(Container& container) override;

  void StartAnim(const std::string& sprite);
  // The pop is on screen and holds the lock.
  bool IsShowing() const { return _lock.Held(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGetPrize(const Events::GetPrize& prize);

  Subscriptions _subscriptions;
  const SpritesSetting* _spritesSettings = nullptr;
  QueueManager* _queueManager = nullptr;
  LockManager* _lockManager = nullptr;
  engine::Image* _image = nullptr;
  engine::SequencePtr _seq;
  Scene::Kit::HeldLock _lock;
};

}  // namespace Tavrix::Slot
