/*
 * Gives a card its locked or open look at once through Init, or plays the change between them
 * through Unlock. The locked state is not stored apart: it is lockObject's active flag, which the
 * sequence's last callback clears. Parts that are null are skipped.
 */
#include "views/map/map_scroll_object_helper.h"

#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "kit/localized_text.h"

namespace Tavrix {

void MapScrollObjectHelper::Init(const std::string& mainSprite, bool locked) {
  // Ended first, or an earlier unlock could go on to change the look set below.
  TweenHelper::ResetSequence(_unlock, false);
  _unlock = nullptr;
  // An unlock cut short can leave the shade faded and the padlock turned or enlarged.
  RestoreLock();
  if (image != nullptr) image->SetPicture(mainSprite);
  if (lockObject != nullptr) lockObject->SetActive(locked);
  if (progressImage != nullptr) progressImage->SetFillAmount(locked ? 0.0f : 1.0f);
}

void MapScrollObjectHelper::SetTitle(const std::string& title) {
  // A map's name in the settings is its English name; its text key is
  // "map.<name>".
  if (titleLabel != nullptr) Scene::Kit::SetText(*titleLabel, Scene::Kit::Key("map." + title));
}

bool MapScrollObjectHelper::Locked() const { return lockObject != nullptr && lockObject->ActiveSelf(); }

void MapScrollObjectHelper::RestoreLock() {
  if (lockObject != nullptr) lockObject->SetAlpha(1);
  if (padlock != nullptr) {
    padlock->SetLocalScale({1, 1});
    padlock->SetLocalRotation(0);
  }
}

void MapScrollObjectHelper::Unlock() {
  _unlock = TweenHelper::ReplaceSequence(_unlock, false);
  // Appended steps follow one another: with every part present the fill ends at 0.7 s, the shake
  // at 0.9 s and the burst at 1.2 s.
  if (progressImage != nullptr) _unlock->Append(engine::tween::Fill(*progressImage, 1.0f, FILL_SECONDS));
  if (padlock != nullptr) _unlock->Append(engine::tween::PunchRotation(*padlock, 16, SHAKE_SECONDS, 6));
  if (lockObject != nullptr)
    _unlock->Append(engine::tween::Fade(*lockObject, 0, BURST_SECONDS).SetEase(engine::Ease::InQuad));
  // Joined, so the padlock grows while the shade fades.
  if (padlock != nullptr)
    _unlock->Join(engine::tween::ScaleTo(*padlock, BURST_SCALE, BURST_SECONDS).SetEase(engine::Ease::OutQuad));
  const auto alive = Lifetime();
  _unlock->AppendCallback([this, alive] {
    if (alive.expired()) return;
    if (lockObject != nullptr) lockObject->SetActive(false);
    // After the hide, so the restored lock is not seen again.
    RestoreLock();
  });
}

void MapScrollObjectHelper::OnDisable() {
  // Hidden mid-way (the window closed): the card ends unlocked.
  if (_unlock && _unlock->IsPlaying()) TweenHelper::ResetSequence(_unlock, true, true);
  _unlock = nullptr;
}

}  // namespace Tavrix
