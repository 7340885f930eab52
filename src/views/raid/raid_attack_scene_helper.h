#pragma once
// The holder of the rival village of an attack or a raid. An attack or raid
// prize (after the prize icon's pop, queued behind it) opens a freshly made
// rival village as this holder's child at index 1, above the click blocker
// (child 0) and below the mini-game pieces, and arms it; the end of the
// mini-game (after the result popup has closed, queued behind it) removes
// it, hides the blocker and the pieces, and offers an interstitial.
//
// The cut into a mini-game is short: the holder fades in while the rival's
// village settles from a slight zoom (ENTER_SECONDS); the cut out fades it
// (EXIT_SECONDS, in the closing task) before the village goes. While either
// runs, `transitionGuard` (the holder's last child) refuses every tap.
//
// The blocker covers the whole screen, the header and its window buttons
// included, since the holder lives in the mini-game layer above them. An
// attack prize while the tutorial holds TutorLockAttack opens nothing.
// The attack targets of an open rival are named "attack_target_<n>" after
// their building number (tutorial anchors). Registers
// "RaidAttackSceneHelper" with the state dump: {"RivalOpen", "PlayerId",
// "BlockerShown", "Moving"}.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "core/type_key.h"
#include "core/type_prize.h"
#include "engine/anim/sequence.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class StateDump;
}  // namespace engine

namespace Tavrix {
class IMapLevelHelperFactory;
namespace Ad {
class AdManager;
}  // namespace Ad
class LockManager;
class MapManager;
class QueueManager;
namespace Events {
struct GetPrize;
}  // namespace Events
}  // namespace Tavrix

namespace Tavrix::Raid {

class RaidAttackSceneHelper : public engine::Component, public IInjectable {
 public:
  // How a rival village is made and armed: the level template of the
  // rival's map created under `parent` for `playerId`, then its attack
  // targets or dig spots shown (both by the container's map level factory).
  // Tests may set their own.
  struct RivalLevels {
    std::function<engine::Node*(int32_t playerId, engine::Node& parent)> create;
    // False when the level cannot be played (the mini-game is skipped).
    std::function<bool(engine::Node& level, TypePrize kind)> arm;
  };

  // Art direction: UI feedback takes 0.15 to 0.4 s.
  static constexpr double ENTER_SECONDS = 0.3;
  static constexpr double EXIT_SECONDS = 0.25;
  static constexpr float ENTER_ZOOM = 1.08f;
  static constexpr float EXIT_ZOOM = 1.04f;

  // Click blocker shown while a rival village is open.
  engine::Node* noClickObj = nullptr;
  // Catches every tap while the cut in or out runs.
  engine::Node* transitionGuard = nullptr;
  // Pieces shown only while a rival village is open.
  std::vector<engine::Node*> disableObjs;
  // Of those, the ones shown only for an attack, and only for a raid.
  std::vector<engine::Node*> attackObjs;
  std::vector<engine::Node*> raidObjs;

  RaidAttackSceneHelper();
  ~RaidAttackSceneHelper() override;
  void Inject(Container& container) override;
  void SetRivalLevels(RivalLevels levels) { _levels = std::move(levels); }

  bool IsRivalOpen() const;
  // The cut into or out of a mini-game is running.
  bool IsMoving() const;
  int32_t RivalPlayerId() const { return _rival_id; }
  engine::Node* RivalLevel() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGetPrize(const Events::GetPrize& prize);
  void OnEndRaid();
  void OnEndAttack();
  void QueueOpening(TypePrize kind);
  void QueueClosing(TypeKey queue);
  void OpenRandomPlayer(TypePrize kind);
  // The cut out, then CloseRival at its end.
  void StartClosing();
  void CloseRival();
  // The cut in of `level`, just opened.
  void StartOpening(engine::Node& level);
  // Ends a running cut at once (a closing one closes).
  void SettleTransition();
  void SetGuard(bool on);
  void ShowPieces(bool show, TypePrize kind);
  engine::Node* CreateFromFactory(int32_t playerId, engine::Node& parent);

  Subscriptions _subs;
  MapManager* _mapManager = nullptr;
  QueueManager* _queueManager = nullptr;
  LockManager* _lockManager = nullptr;
  Ad::AdManager* _adManager = nullptr;
  engine::StateDump* _dump = nullptr;
  IMapLevelHelperFactory* _factory = nullptr;
  RivalLevels _levels;
  // The rival village's level instance (and its lifetime), none when closed.
  engine::Node* _level_helper = nullptr;
  std::weak_ptr<const void> _level_alive;
  int32_t _rival_id = -1;
  engine::SequencePtr _transition;
  bool _closing = false;
};

}  // namespace Tavrix::Raid
