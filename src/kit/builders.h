#pragma once
// Builders of the pieces every view is made of. Sizes and positions are
// reference units; each builder returns the new node (anchored at `anchor`
// of the parent, pivot in the centre) so the caller can move it.
//
//   engine::Node& popup = Kit::Panel(root, "panel", {900, 1100});
//   auto& buy = Kit::MakeButton(popup, "buy", {420, 150}, Kit::ButtonLook::Green, Kit::Key("upgrade.buy"));
//   buy.GetComponent<engine::Button>()->AddListener([this] { OnBuy(); });
//   Kit::Label(popup, "title", Kit::Key("upgrade.title"), Kit::Title(), {800, 140}).SetAnchoredPosition({0, 430});
//
// Player-facing texts are passed by key (Kit::Key, kit/localized_text.h);
// plain strings are for what needs no translation (numbers, names).

#include <string>

#include "engine/anim/sequence.h"
#include "engine/scene/node.h"
#include "engine/scene/pointer_event.h"
#include "engine/ui/text_label.h"
#include "kit/localized_text.h"
#include "kit/style.h"

namespace Tavrix::Scene {
class PictureManifest;
}  // namespace Tavrix::Scene

namespace Tavrix::Scene::Kit {

// Adds the kit's own pictures (buttons, panels, icons, effects).
void AddKitPictures(PictureManifest& pictures);

// A 9-slice panel picture ("panel_popup" by default) that keeps its rounded
// corners at any size. Catches taps only when `catch_taps`.
engine::Node& Panel(engine::Node& parent, std::string name, engine::SizeF size,
                    const std::string& picture = "panel_popup", bool catch_taps = true);

// A popup's title box and the place of its close X: the X hangs on the
// panel's top-right corner, the title keeps clear of it.
inline constexpr engine::SizeF POPUP_TITLE_SIZE{680, 150};
inline engine::PointF CloseCorner(engine::SizeF panel) { return {panel.w / 2 - 20, panel.h / 2 - 20}; }

// A full-canvas dim backdrop that catches every tap under a popup.
engine::Node& Backdrop(engine::Node& parent, std::string name = "backdrop");

enum class ButtonLook { Green, Blue, Gray, Close };

// A button: its picture (9-slice for the wide ones), pressed picture and the
// press feedback (scales to 0.95 while held), with an optional label in the
// button text style (shrinks to fit). The close look is the round X, and
// Escape taps it when a tap could (Kit::KeyButton).
engine::Node& MakeButton(engine::Node& parent, std::string name, engine::SizeF size, ButtonLook look,
                         const std::string& text = {});
engine::Node& MakeButton(engine::Node& parent, std::string name, engine::SizeF size, ButtonLook look,
                         const TextRef& text);

// A text label of `size` (text shrinks to 70 % of the style size to fit).
engine::Node& Label(engine::Node& parent, std::string name, const std::string& text, const engine::TextStyle& style,
                    engine::SizeF size);
// The same, showing the text of `text` in the current language.
engine::Node& Label(engine::Node& parent, std::string name, const TextRef& text, const engine::TextStyle& style,
                    engine::SizeF size);

// A picture that keeps its aspect inside `size`; never catches taps.
engine::Node& Icon(engine::Node& parent, std::string name, const std::string& picture, engine::SizeF size);

// Scales its node to 0.95 while pressed (art direction: pressed buttons).
class PressFeedback : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerUp(const engine::PointerEventData&) override;
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<PressFeedback>(); }

 protected:
  void OnDisable() override;

 private:
  bool _held = false;
  engine::PointF _scale{1, 1};
};

// A number label that counts to a new value: SetValue(n) jumps, CountTo(n)
// runs the shown number from the current value to n over `seconds` (1 s by
// default), in the short number form (12.5K) or in full. The label's text
// is the current shown number.
class CountingLabel : public engine::TextLabel {
 public:
  using Format = std::string (*)(int);
  CountingLabel(const engine::TextStyle& style, Format format = nullptr);

  void SetValue(int value);
  void CountTo(int value, double seconds = 1.0);
  int Shown() const { return _shown; }
  int Target() const { return _target; }
  bool IsCounting() const { return _counting != nullptr; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Show(int value);

  Format _format;
  int _shown = 0;
  int _target = 0;
  std::shared_ptr<engine::Sequence> _counting;
};

}  // namespace Tavrix::Scene::Kit
