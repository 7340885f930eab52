#include "views/map/map_scroll_object_helper.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_time.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "kit/localized_text.h"

namespace Tavrix {

void MapScrollObjectHelper::Init(const std::string& mainSprite, bool locked) {
  _unlock.Stop();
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

void MapScrollObjectHelper::Unlock() {
  _unlock.Stop();
  _unlock = StartRoutine(UnlockRoutine());
}

engine::Routine MapScrollObjectHelper::UnlockRoutine() {
  const engine::FrameTime& time = GetScene().Time();
  float t = 0;
  while (t < 1) {
    t += static_cast<float>(time.DeltaTime());
    if (progressImage != nullptr) progressImage->SetFillAmount(t);
    co_await engine::Wait::NextFrame();
  }
  if (lockObject != nullptr) lockObject->SetActive(false);
}

}  // namespace Tavrix
