/*
 * Plays a pop of the prize's picture, one at a time, through the shared prize queue. A prize event
 * is matched to a picture and queued; when the task starts, the view takes its own lock, shows the
 * image and runs the scaling sequence. The lock is released either by the end of that sequence or
 * by OnDisable, whichever comes first. Tasks that wait for this lock depend on one of the two
 * happening.
 */
#include "views/slot/scale_anim_image.h"

#include <optional>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "events/economy_events.h"
#include "kit/queue_task.h"
#include "slot/sprites_setting.h"
#include "tutor/tutor_lock_attack.h"

namespace Tavrix::Slot {
namespace {

std::optional<std::string> PictureOf(TypePrize prize, const SpritesSetting& sprites) {
  switch (prize) {
    case TypePrize::Energy:
      return sprites.EnergySlot;
    case TypePrize::Raid:
      return sprites.RaidSlot;
    case TypePrize::Attack:
      return sprites.AttackSlot;
    default:
      // An empty result means the prize has no pop, and OnGetPrize then queues nothing.
      return std::nullopt;
  }
}

}  // namespace

void ScaleAnimImage::Inject(Container& container) {
  _subscriptions.Bind(container.Resolve<EventManager>());
  _spritesSettings = &container.Resolve<SpritesSetting>();
  _queueManager = &container.Resolve<QueueManager>();
  _lockManager = &container.Resolve<LockManager>();
}

void ScaleAnimImage::Awake() {
  _image = GetComponent<engine::Image>();
  // Only the image is switched off, not the node: the component must stay active for the queued
  // pop to start.
  if (_image != nullptr) _image->SetEnabled(false);
}

// Subscribed from the first enable on, for as long as the view lives.
void ScaleAnimImage::OnEnable() {
  // Enabling can come before injection, when there is no event manager to subscribe to yet.
  if (_subscriptions.IsBound()) _subscriptions.Subscribe<Events::GetPrize>(this, &ScaleAnimImage::OnGetPrize);
}

void ScaleAnimImage::OnDisable() {
  TweenHelper::ResetSequence(_seq);
  _seq.reset();
  // The sequence's closing callback may not have run, so its two steps are repeated here; without
  // the release, tasks waiting for the lock would be held up.
  if (_image != nullptr) _image->SetEnabled(false);
  _lock.Release();
}

void ScaleAnimImage::OnGetPrize(const Events::GetPrize& prize) {
  // Prizes won under this tutorial lock are dropped, not shown later.
  if (_lockManager->IsLocked<Tutor::TutorLockAttack>()) return;
  auto picture = PictureOf(prize.Prize.TypePrize, *_spritesSettings);
  if (!picture) return;
  // Waiting for the view's own lock keeps two prizes in a row from overlapping: the second pop
  // starts after the first has released it.
  Scene::Kit::AddGuardedTask(*_queueManager, *_lockManager, TypeKey::Of<Events::GetPrize>(), Lifetime(),
                             {.Start =
                                  [this, sprite = *picture] {
                                    if (IsActiveAndEnabled()) StartAnim(sprite);
                                  },
                              .WaitFor = TypeKey::Of<ScaleAnimImage>(),
                              .Priority = 0});
}

void ScaleAnimImage::StartAnim(const std::string& sprite) {
  if (_image == nullptr) return;
  // Taken only after the image check, since without an image no sequence would run to release it.
  _lock.Take<ScaleAnimImage>(*_lockManager);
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
    _lock.Release();
  });
}

}  // namespace Tavrix::Slot
