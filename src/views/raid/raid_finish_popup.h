#pragma once
// The result popup of an attack or a raid: it sums the mini-game's coins,
// holds the RaidFinishPopup lock from the end of the mini-game until the
// player closes it, slides in from below the screen (anchored y from -height to 0) one second after the
// end, and out again on close.
//
// The coins are credited and saved when the mini-game ends, so quitting with
// the popup up keeps them (the raid target has been replaced and saved by
// then); the close announces the new balance 1.45 s later, when the counter
// moves. The popup's node is inactive while it rests below the screen, so
// its close button cannot be used before it slides in. Registers
// "RaidFinishPopup" with the state dump.

#include <cstdint>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "core/type_key.h"
#include "engine/anim/sequence.h"
#include "engine/scene/component.h"
#include "kit/held_lock.h"

namespace engine {
class Button;
class StateDump;
class TextLabel;
}  // namespace engine

namespace Tavrix {
class EconomyManager;
class EventManager;
class LockManager;
class QueueManager;
namespace Events {
struct AttackRewardAppliedEvent;
struct RaidRewardAppliedEvent;
}  // namespace Events
}  // namespace Tavrix

namespace Tavrix::Raid {

class RaidFinishPopup : public engine::Component, public IInjectable {
 public:
  // The keys of the result texts ({0}: the coins).
  static constexpr const char* BLOCKED_TEXT = "raid.blocked";
  static constexpr const char* WON_TEXT = "raid.won";
  static constexpr float SHOW_DELAY = 1;
  static constexpr double SLIDE_IN_SECONDS = 1.75;
  static constexpr double SLIDE_OUT_SECONDS = 1.35;
  static constexpr float ANNOUNCE_DELAY = 1.45f;

  engine::TextLabel* finishLable = nullptr;
  engine::Button* closeBtn = nullptr;

  ~RaidFinishPopup() override;
  void Inject(Container& container) override;
  void OnInject() override;

  // The close button's action.
  void Close();
  bool IsClose() const { return _isClose; }
  bool IsShown() const;
  int32_t SoftReward() const { return _soft_reward; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnStart();
  void OnAttackRewardApplied(const Events::AttackRewardAppliedEvent& applied);
  void OnRaidRewardApplied(const Events::RaidRewardAppliedEvent& applied);
  void OnEndRaid();
  void OnEndAttack();
  void OnEnd(TypeKey queue);
  void SlideIn();
  void WireClose();

  EventManager* _eventManager = nullptr;
  Subscriptions _subs;
  QueueManager* _queueManager = nullptr;
  LockManager* _lockManager = nullptr;
  EconomyManager* _economyManager = nullptr;
  engine::StateDump* _dump = nullptr;
  engine::SequencePtr _seq;
  engine::Node* _rect_transform = nullptr;
  bool _isClose = true;
  int32_t _soft_reward = 0;
  Scene::Kit::HeldLock _lock;
  bool _registered = false;
  bool _closeWired = false;
};

}  // namespace Tavrix::Raid
