/*
 * Assembles view pieces by adding a child node, placing it and attaching picture, text and input
 * components. The richer builders reuse the simpler ones: a button gets its text through Label,
 * and the keyed variants build the plain piece first and then bind the translation. The two
 * component classes keep state after building: one remembers the scale to restore after a press,
 * the other the number shown, the number aimed at and the running count.
 */
#include "kit/builders.h"

#include "core/tween_helper.h"
#include "engine/anim/property_tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "kit/key_button.h"
#include "kit/picture_manifest.h"

namespace Tavrix::Scene::Kit {
namespace {

// Corner radius of the kit's panel and button pictures, in their own units
// (viewBox), and as drawn.
constexpr float PANEL_SLICE = 96;
constexpr float PANEL_SLICE_DRAWN = 64;
constexpr float BUTTON_SLICE = 60;
constexpr float BUTTON_SLICE_DRAWN = 44;

struct Look {
  const char* normal;
  const char* pressed;
};

// Only Green has a separate pressed picture; the other looks repeat their normal one, so their
// press shows through the scaling of PressFeedback alone. The return after the switch serves a
// value outside the enum.
Look LookOf(ButtonLook look) {
  switch (look) {
    case ButtonLook::Green:
      return {"button_green", "button_green_pressed"};
    case ButtonLook::Blue:
      return {"button_blue", "button_blue"};
    case ButtonLook::Gray:
      return {"button_gray", "button_gray"};
    case ButtonLook::Close:
      return {"button_close", "button_close"};
  }
  return {"button_green", "button_green_pressed"};
}

}  // namespace

void AddKitPictures(PictureManifest& pictures) {
  // scripts/art/gen_kit_pictures.py writes them.
  pictures.Add({"button_green", "button_green_pressed", "button_blue", "button_gray", "button_close", "panel_popup", "panel_counter", "icon_star", "icon_energy", "icon_shield", "icon_shield_empty", "icon_arrow_right", "icon_arrow_up", "icon_arrow_down", "icon_lock", "icon_video", "badge_dot", "icon_menu", "icon_gear", "icon_map", "icon_hammer", "icon_document", "fx_sparkle", "fx_smoke", "fx_confetti"});
}

engine::Node& Panel(engine::Node& parent, std::string name, engine::SizeF size, const std::string& picture,
                    bool catch_taps) {
  engine::Node& node = parent.AddChild(std::move(name));
  node.SetFixed({0.5f, 0.5f}, size);
  auto& image = node.AddComponent<engine::Image>(picture);
  image.SetSlice(PANEL_SLICE, PANEL_SLICE_DRAWN);
  image.SetRaycastTarget(catch_taps);
  return node;
}

engine::Node& Backdrop(engine::Node& parent, std::string name) {
  engine::Node& node = parent.AddChild(std::move(name));
  node.SetStretch();
  auto& image = node.AddComponent<engine::Image>();
  image.SetColor(Palette::Dim);
  image.SetRaycastTarget(true);
  return node;
}

engine::Node& MakeButton(engine::Node& parent, std::string name, engine::SizeF size, ButtonLook look,
                         const std::string& text) {
  engine::Node& node = parent.AddChild(std::move(name));
  node.SetFixed({0.5f, 0.5f}, size);
  const Look pictures = LookOf(look);
  auto& image = node.AddComponent<engine::Image>(pictures.normal);
  // The close picture is scaled whole, as fixed corners would distort its round shape.
  if (look == ButtonLook::Close)
    image.SetPreserveAspect(true);
  else
    image.SetSlice(BUTTON_SLICE, BUTTON_SLICE_DRAWN);
  auto& button = node.AddComponent<engine::Button>();
  button.SetTargetImage(&image);
  button.SetPressedPicture(pictures.pressed);
  button.SetDisabledPicture("button_gray");
  node.AddComponent<PressFeedback>();
  // Escape taps the close button of whatever is topmost.
  if (look == ButtonLook::Close) node.AddComponent<KeyButton>("escape");
  if (!text.empty()) {
    // Capitals may run close to the rounded ends, clear of the rim.
    engine::Node& label = Label(node, "label", text, ButtonText(), {size.w - 32, size.h - 24});
    // The label sits a little high: the button's lower lip is its shadow.
    label.SetAnchoredPosition({0, 6});
  }
  return node;
}

engine::Node& MakeButton(engine::Node& parent, std::string name, engine::SizeF size, ButtonLook look,
                         const TextRef& text) {
  // The plain overload receives the key as its text, so the label child exists only when the key
  // is not empty; the null check below covers the other case.
  engine::Node& node = MakeButton(parent, std::move(name), size, look, text.key);
  if (engine::Node* label = node.Find("label")) SetText(*label->GetComponent<engine::TextLabel>(), text);
  return node;
}

engine::Node& Label(engine::Node& parent, std::string name, const TextRef& text, const engine::TextStyle& style,
                    engine::SizeF size) {
  engine::Node& node = Label(parent, std::move(name), text.key, style, size);
  node.AddComponent<LocalizedText>(text);
  return node;
}

engine::Node& Label(engine::Node& parent, std::string name, const std::string& text, const engine::TextStyle& style,
                    engine::SizeF size) {
  engine::Node& node = parent.AddChild(std::move(name));
  node.SetFixed({0.5f, 0.5f}, size);
  auto& label = node.AddComponent<engine::TextLabel>(text, style);
  label.SetMinFontSize(style.size * 0.7f);
  return node;
}

engine::Node& Icon(engine::Node& parent, std::string name, const std::string& picture, engine::SizeF size) {
  engine::Node& node = parent.AddChild(std::move(name));
  node.SetFixed({0.5f, 0.5f}, size);
  node.AddComponent<engine::Image>(picture).SetPreserveAspect(true);
  return node;
}

// ---- PressFeedback

void PressFeedback::OnPointerDown(const engine::PointerEventData&) {
  // A second pointer down while held must not save the already reduced scale: from 1 the node
  // would go to 0.95, then 0.9025, and the release would restore 0.95.
  if (_held) return;
  auto* button = GetComponent<engine::Button>();
  // A disabled button does not shrink, but a node without a Button does.
  if (button != nullptr && !button->Interactable()) return;
  _held = true;
  _scale = GetNode().LocalScale();
  GetNode().SetLocalScale({_scale.x * 0.95f, _scale.y * 0.95f});
}

void PressFeedback::OnPointerUp(const engine::PointerEventData&) {
  // A release without a matching press would otherwise write back a stale or default _scale.
  if (!_held) return;
  _held = false;
  GetNode().SetLocalScale(_scale);
}

// A node hidden while pressed gets its full scale back here, so it does not reappear shrunken;
// when not held this does nothing.
void PressFeedback::OnDisable() { OnPointerUp({}); }

// ---- CountingLabel

CountingLabel::CountingLabel(const engine::TextStyle& style, Format format)
    : engine::TextLabel("0", style), _format(format) {
  SetMinFontSize(style.size * 0.6f);
}

void CountingLabel::Show(int value) {
  _shown = value;
  SetText(_format ? _format(value) : std::to_string(value));
}

void CountingLabel::SetValue(int value) {
  TweenHelper::ResetSequence(_counting, false);
  _counting = nullptr;
  _target = value;
  Show(value);
}

// The new count starts from the number on screen, not from the old target: interrupted at 60 on
// its way from 40 to 100, CountTo(70) runs from 60 to 70. The old sequence goes first so two never
// drive the same text.
void CountingLabel::CountTo(int value, double seconds) {
  TweenHelper::ResetSequence(_counting, false);
  // Stored before the count begins, since OnDisable jumps to it if the label is hidden midway.
  _target = value;
  if (seconds <= 0 || value == _shown) {
    _counting = nullptr;
    Show(value);
    return;
  }
  _counting = TweenHelper::CreateSequence();
  _counting->Append(engine::tween::Counter(
      _shown, value, seconds, [this](int v) { Show(v); }, Lifetime()));
  _counting->OnComplete([this, value] {
    Show(value);
    _counting = nullptr;
  });
}

// A hidden or destroyed label shows its final number at once.
void CountingLabel::OnDisable() {
  if (_counting) SetValue(_target);
}

// The callbacks of the sequence hold this, so it is dropped before the label goes.
void CountingLabel::OnDestroy() {
  TweenHelper::ResetSequence(_counting, false);
  _counting = nullptr;
}

}  // namespace Tavrix::Scene::Kit
