/*
 * Runs the rival village's life as queued steps: a prize event queues OpenRandomPlayer, an end
 * event queues StartClosing, and both call SettleTransition first so that a new cut starts from a
 * settled screen. `_transition` and `_closing` describe the running cut, while `_level_helper` and
 * `_level_alive` describe the village and are set and cleared together. CloseRival is the common
 * end of a closing, whether its cut played out, was cut short or had no village to fade.
 */
#include "views/raid/raid_attack_scene_helper.h"

#include "ad/ad_manager.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "events/economy_events.h"
#include "events/raid_events.h"
#include "map/map_level_helper_factory.h"
#include "map/map_manager.h"
#include "kit/queue_task.h"
#include "tutor/tutor_lock_attack.h"

namespace Tavrix::Raid {

namespace {
constexpr const char* DUMP_NAME = "RaidAttackSceneHelper";
// The rival village goes above the blocker (child 0), below the pieces.
constexpr int RIVAL_CHILD_INDEX = 1;
}  // namespace

RaidAttackSceneHelper::RaidAttackSceneHelper() = default;
RaidAttackSceneHelper::~RaidAttackSceneHelper() = default;

void RaidAttackSceneHelper::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _mapManager = &container.Resolve<MapManager>();
  _queueManager = &container.Resolve<QueueManager>();
  _lockManager = &container.Resolve<LockManager>();
  _adManager = &container.Resolve<Ad::AdManager>();
  _dump = container.TryResolve<engine::StateDump>();
  _factory = container.TryResolve<IMapLevelHelperFactory>();
  // Functions given through SetRivalLevels before injection are kept; the factory serves only
  // where one is empty.
  if (!_levels.create)
    _levels.create = [this](int32_t playerId, engine::Node& parent) { return CreateFromFactory(playerId, parent); };
  if (!_levels.arm)
    _levels.arm = [this](engine::Node& level, TypePrize kind) { return _factory != nullptr && _factory->Arm(level, kind); };
}

engine::Node* RaidAttackSceneHelper::CreateFromFactory(int32_t playerId, engine::Node& parent) {
  if (_factory == nullptr) return nullptr;
  return _factory->Create(_mapManager->GetCurrentMap(playerId).LevelHelper, playerId, parent);
}

void RaidAttackSceneHelper::Start() {
  _subs.Subscribe<Events::GetPrize>(this, &RaidAttackSceneHelper::OnGetPrize);
  _subs.Subscribe<Events::EndRaidEvent>(this, &RaidAttackSceneHelper::OnEndRaid);
  _subs.Subscribe<Events::EndAttackEvent>(this, &RaidAttackSceneHelper::OnEndAttack);
  // The scene may have been saved with pieces visible, so they are hidden whatever the kind.
  ShowPieces(false, TypePrize::None);
  if (_dump != nullptr) {
    _dump->Register(DUMP_NAME, [this] {
      nlohmann::ordered_json state;
      state["RivalOpen"] = IsRivalOpen();
      // Keeps the last rival's number after the village closes, and is -1 until the first opening.
      // RivalOpen tells whether that rival is still on show.
      state["PlayerId"] = _rival_id;
      state["BlockerShown"] = noClickObj != nullptr && noClickObj->ActiveSelf();
      state["Moving"] = IsMoving();
      return state;
    });
  }
}

void RaidAttackSceneHelper::OnDestroy() {
  // The registered function captures this component, so the entry must go before the component
  // does.
  if (_dump != nullptr) _dump->Unregister(DUMP_NAME);
  _subs.Clear();
  TweenHelper::ResetSequence(_transition, false);
  _transition = nullptr;
}

bool RaidAttackSceneHelper::IsMoving() const { return _transition && _transition->IsPlaying(); }

bool RaidAttackSceneHelper::IsRivalOpen() const { return RivalLevel() != nullptr; }

engine::Node* RaidAttackSceneHelper::RivalLevel() const {
  // The lifetime is tested first, so the raw pointer is not followed once the node is gone. A node
  // already being destroyed also counts as closed, which keeps callers from destroying or
  // animating it again.
  return _level_alive.expired() || _level_helper == nullptr || _level_helper->IsDestroying() ? nullptr : _level_helper;
}

void RaidAttackSceneHelper::OnGetPrize(const Events::GetPrize& prize) {
  // The tutorial lock is read when the prize arrives, not when the queued task runs, and a raid
  // prize does not ask for it.
  switch (prize.Prize.TypePrize) {
    case TypePrize::Raid:
      QueueOpening(TypePrize::Raid);
      break;
    case TypePrize::Attack:
      // The tutorial's attack step plays its own attack.
      if (_lockManager->IsLocked<Tutor::TutorLockAttack>()) return;
      QueueOpening(TypePrize::Attack);
      break;
    default:
      break;
  }
}

void RaidAttackSceneHelper::QueueOpening(TypePrize kind) {
  // After the prize icon's pop (priority 0) on the same queue.
  Scene::Kit::AddGuardedTask(*_queueManager, *_lockManager, TypeKey::Of<Events::GetPrize>(), Lifetime(),
                             {.Start = [this, kind] { OpenRandomPlayer(kind); }, .Priority = 1});
}

void RaidAttackSceneHelper::OpenRandomPlayer(TypePrize kind) {
  // Must come before ShowPieces: settling an unfinished closing runs CloseRival, which would hide
  // the pieces just shown.
  SettleTransition();
  ShowPieces(true, kind);
  if (engine::Node* previous = RivalLevel()) previous->Destroy();
  // Cleared before the new village is made, so a failed creation leaves no pointer to the old one.
  _level_helper = nullptr;
  _level_alive.reset();
  _rival_id = _mapManager->AddRandomPlayer();
  engine::Node* level = _levels.create ? _levels.create(_rival_id, GetNode()) : nullptr;
  if (level != nullptr) {
    level->SetSiblingIndex(RIVAL_CHILD_INDEX);
    _level_helper = level;
    _level_alive = level->Lifetime();
    // The village is recorded before it is armed. If arming fails, control falls through to the
    // cleanup below, which destroys the village and hides the pieces without going through
    // CloseRival, so no interstitial is offered.
    if (_levels.arm && _levels.arm(*level, kind)) {
      StartOpening(*level);
      return;
    }
  }
  // Without a playable village the mini-game cannot end: do not leave the
  // blocker up over a screen that can no longer be touched.
  engine::log::Error("RaidAttackSceneHelper: no playable level for rival {0}; the mini-game is skipped", _rival_id);
  if (level != nullptr) level->Destroy();
  _level_helper = nullptr;
  _level_alive.reset();
  ShowPieces(false, kind);
}

// Each end event closes on the queue of its own type, the one on which its result popup waits.
void RaidAttackSceneHelper::OnEndRaid() { QueueClosing(TypeKey::Of<Events::EndRaidEvent>()); }
void RaidAttackSceneHelper::OnEndAttack() { QueueClosing(TypeKey::Of<Events::EndAttackEvent>()); }

void RaidAttackSceneHelper::QueueClosing(TypeKey queue) {
  // After the result popup's task (priority 0), which waits for its close.
  // The queue waits out the cut, so what follows starts on the screen again.
  Scene::Kit::AddGuardedTask(*_queueManager, *_lockManager, queue, Lifetime(),
                             {.Start = [this] { StartClosing(); },
                              .Time = static_cast<float>(EXIT_SECONDS),
                              .Priority = 1});
}

void RaidAttackSceneHelper::SetGuard(bool on) {
  if (transitionGuard == nullptr) return;
  transitionGuard->SetActive(on);
  // Moved to the end on each use, because a village or piece added since then could otherwise lie
  // above it.
  if (on) transitionGuard->SetAsLastSibling();
}

void RaidAttackSceneHelper::SettleTransition() {
  // Saved because the flag is cleared before CloseRival runs at the end.
  const bool closing = _closing;
  TweenHelper::ResetSequence(_transition, false);
  _transition = nullptr;
  _closing = false;
  // A cut stopped halfway leaves the holder partly faded and the village zoomed, so both are put
  // back to their resting values by hand.
  GetNode().SetAlpha(1);
  if (engine::Node* level = RivalLevel()) level->SetLocalScale({1, 1});
  SetGuard(false);
  if (closing) CloseRival();
}

void RaidAttackSceneHelper::StartOpening(engine::Node& level) {
  engine::Node& holder = GetNode();
  SetGuard(true);
  // Starting values are set before the tweens: the holder goes from alpha 0 to 1 while the village
  // shrinks from 1.08 to 1.
  holder.SetAlpha(0);
  level.SetLocalScale({ENTER_ZOOM, ENTER_ZOOM});
  _transition = TweenHelper::CreateSequence();
  _transition->Append(engine::tween::Fade(holder, 1.0f, ENTER_SECONDS));
  _transition->Join(engine::tween::ScaleTo(level, 1.0f, ENTER_SECONDS).SetEase(engine::Ease::OutCubic));
  _transition->AppendCallback([this] { SetGuard(false); });
}

void RaidAttackSceneHelper::StartClosing() {
  SettleTransition();
  engine::Node* level = RivalLevel();
  // The opening may have failed or the village may be gone: there is nothing to fade, but the
  // pieces still have to be hidden.
  if (level == nullptr) {
    CloseRival();
    return;
  }
  engine::Node& holder = GetNode();
  // Set after SettleTransition, which clears it. From here on, any settling, by the callback below
  // or by a new opening, also removes the village.
  _closing = true;
  SetGuard(true);
  _transition = TweenHelper::CreateSequence();
  _transition->Append(engine::tween::Fade(holder, 0.0f, EXIT_SECONDS).SetEase(engine::Ease::InQuad));
  _transition->Join(engine::tween::ScaleTo(*level, EXIT_ZOOM, EXIT_SECONDS).SetEase(engine::Ease::InQuad));
  _transition->AppendCallback([this] { SettleTransition(); });
}

void RaidAttackSceneHelper::CloseRival() {
  if (engine::Node* level = RivalLevel()) level->Destroy();
  _level_helper = nullptr;
  _level_alive.reset();
  ShowPieces(false, TypePrize::None);
  if (_adManager->IsInterstitialReady()) _adManager->TryShowInterstitial();
}

void RaidAttackSceneHelper::ShowPieces(bool show, TypePrize kind) {
  if (noClickObj != nullptr) noClickObj->SetActive(show);
  // The order of the loops matters: a raid piece that is also in `disableObjs` is switched on here
  // for an attack, then off again by the raid loop.
  for (engine::Node* piece : disableObjs)
    if (piece != nullptr) piece->SetActive(show);
  for (engine::Node* piece : attackObjs)
    if (piece != nullptr) piece->SetActive(show && kind == TypePrize::Attack);
  for (engine::Node* piece : raidObjs)
    if (piece != nullptr) piece->SetActive(show && kind == TypePrize::Raid);
}

}  // namespace Tavrix::Raid
