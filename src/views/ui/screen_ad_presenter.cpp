/*
 * Tries to draw each ad on a card in the scene's ads layer, and falls back to the headless
 * presenter if the scene, the layer, the card or its AdCard component is missing. Either way
 * onClosed is moved to exactly one of the two, which then has charge of calling it.
 */
#include "views/ui/screen_ad_presenter.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "kit/layers.h"
#include "kit/prefab_registry.h"
#include "views/ui/ad_card.h"

namespace Tavrix::UI {

void ScreenAdPresenter::Present(const Ad::Wrapper::AdPresentation& presentation,
                                std::function<void(const Ad::Wrapper::AdPresentationResult&)> onClosed) {
  // Counted before the outcome is known, so headless ads count too; the first ad asks for Variant
  // 1.
  ++_presented;
  engine::Node* layer = _scene ? _scene->Find(Scene::Layer::Ads) : nullptr;
  engine::Node* card =
      layer ? Scene::PrefabRegistry::Global().Create("AdCard", *layer, {.Variant = _presented}) : nullptr;
  AdCard* ad = card ? card->GetComponent<AdCard>() : nullptr;
  if (ad == nullptr) {
    if (card) card->Destroy();
    engine::log::Warning("Ad shown without a screen: no ad card can be drawn");
    _fallback.Present(presentation, std::move(onClosed));
    return;
  }
  ad->Begin(presentation, std::move(onClosed), _autoClose);
}

}  // namespace Tavrix::UI
