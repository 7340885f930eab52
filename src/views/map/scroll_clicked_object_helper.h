#pragma once
// An item of a snapping list (ScrollRectSelectHelper): a tap on it calls
// OnScroolObjectClick with the item; the list fades and shrinks it by its
// distance from the list's centre.

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/pointer_event.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace Tavrix {

class ScrollClickedObjectHelper : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::function<void(ScrollClickedObjectHelper&)> OnScroolObjectClick;

  // Every listed image and text keeps its colour with this opacity.
  void UpdateAlpha(float value);
  // Local scale (value, value).
  void UpdateScale(float value);

  void OnPointerClick(const engine::PointerEventData& data) override;

  std::vector<engine::Image*> images;
  std::vector<engine::TextLabel*> textes;

 protected:
  void Awake() override;
};

}  // namespace Tavrix
