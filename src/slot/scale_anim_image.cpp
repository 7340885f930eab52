/*
 * Shows the picture of an energy, raid or attack prize: it pops up, holds and shrinks away. A
 * GetPrize event picks the sprite and queues the animation; once the queue runs it, a lock is held
 * until the sequence ends or the component is disabled. Enabling before Inject subscribes nothing.
 */
#include "slot/scale_anim_image.h"

#include <optional>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/events/economy_events.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "slot/sprites_setting.h"
#include "tutor/tutor_lock_attack.h"

namespace Tavrix::Slot {
namespace {

std::optional<std::string> PictureOf(TypePrize prize, const SpritesSetting& sprites) {
  switch (prize) {
    case TypePrize::Energy: return sprites.EnergySlot;
    case TypePrize::Raid: return sprites.RaidSlot;
    case TypePrize::Attack: return sprites.AttackSlot;
    // Coins, shields and no prize have no picture here, so OnGetPrize queues nothing for them.
    default: return std::nullopt;
  }
}

}  // namespace

void ScaleAnimImage::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _spritesSettings = &container.Resolve<SpritesSetting>();
  _queueManager = &container.Resolve<QueueManager>();
  _lockManager = &container.Resolve<LockManager>();
}

void ScaleAnimImage::Awake() {
  _image = GetComponent<engine::Image>();
  if (_image != nullptr) _image->SetEnabled(false);
}

void ScaleAnimImage::OnEnable() {
  // The subscription outlives a disable, so enabling again must not add a second one.
  if (_subscribed || _eventManager == nullptr) return;
  _eventManager->Subscribe<Events::GetPrize>(this, &ScaleAnimImage::OnGetPrize);
  _subscribed = true;
}

void ScaleAnimImage::OnDisable() {
  // Once the sequence is reset its closing callback cannot be relied on, so the image is hidden
  // and the lock released here.
  TweenHelper::ResetSequence(_seq);
  _seq.reset();
  if (_image != nullptr) _image->SetEnabled(false);
  ReleaseLock();
}

void ScaleAnimImage::OnDestroy() {
  if (_subscribed) _eventManager->Unsubscribe<Events::GetPrize>(this, &ScaleAnimImage::OnGetPrize);
  _subscribed = false;
}

void ScaleAnimImage::OnGetPrize(const Events::GetPrize& prize) {
  if (_lockManager->IsLocked<Tutor::TutorLockAttack>()) return;
  auto picture = PictureOf(prize.Prize.TypePrize, *_spritesSettings);
  if (!picture) return;
  _queueManager->AddToQueue<Events::GetPrize>(
      [this, life = Lifetime(), sprite = *picture] {
        // The component may be gone or disabled by the time this runs; the lifetime is tested
        // first, before `this` is used.
        if (!life.expired() && IsActiveAndEnabled()) StartAnim(sprite);
      },
      nullptr, 0, TypeKey::Of<ScaleAnimImage>(), 0);
}

void ScaleAnimImage::StartAnim(const std::string& sprite) {
  if (_image == nullptr) return;
  // A start that replaces a running sequence keeps the lock already held, so a single Unlock still
  // balances it.
  if (!_lockHeld) {
    _lockManager->Lock<ScaleAnimImage>();
    _lockHeld = true;
  }
  _image->SetPicture(sprite);
  _image->SetEnabled(true);
  engine::Node& node = GetNode();
  node.SetLocalScale({START_SCALE, START_SCALE});
  _seq = TweenHelper::ReplaceSequence(_seq);
  _seq->Append(engine::tween::ScaleTo(node, 1.0f, GROW_SECONDS).SetEase(engine::Ease::OutBack));
  _seq->AppendInterval(HOLD_SECONDS);
  _seq->Append(engine::tween::ScaleTo(node, END_SCALE, SHRINK_SECONDS).SetEase(engine::Ease::InBack));
  _seq->AppendCallback([this] {
    _image->SetEnabled(false);
    ReleaseLock();
  });
}

void ScaleAnimImage::ReleaseLock() {
  // The closing callback and OnDisable both come here; only the first of them unlocks.
  if (!_lockHeld) return;
  _lockHeld = false;
  _lockManager->Unlock<ScaleAnimImage>();
}

}  // namespace Tavrix::Slot
