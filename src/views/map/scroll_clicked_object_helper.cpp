/*
 * Applies the opacity and size the list works out for an item, and passes taps back through a
 * callback the list sets.
 */
#include "views/map/scroll_clicked_object_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace Tavrix {

void ScrollClickedObjectHelper::Awake() {
  // Collected once: images or texts added after Awake are not faded unless they are put in these
  // lists.
  images = GetNode().GetComponentsInChildren<engine::Image>(true);
  textes = GetNode().GetComponentsInChildren<engine::TextLabel>(true);
}

void ScrollClickedObjectHelper::UpdateAlpha(float value) {
  // Clamped before scaling so the byte cannot overflow: 0.5 gives 127.5, rounded to 128, and 1.2
  // gives 255.
  const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
  for (engine::Image* image : images) {
    engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
  }
  for (engine::TextLabel* text : textes) {
    engine::Color c = text->Style().color;
    c.a = alpha;
    text->SetColor(c);
  }
}

void ScrollClickedObjectHelper::UpdateScale(float value) { GetNode().SetLocalScale({value, value}); }

void ScrollClickedObjectHelper::OnPointerClick(const engine::PointerEventData&) {
  if (OnScroolObjectClick) OnScroolObjectClick(*this);
}

}  // namespace Tavrix
