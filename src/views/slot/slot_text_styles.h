#pragma once
// Text styles of the slot screen: the kit's display face at the sizes and
// outline colours of the machine's controls (reference units).

#include "engine/scene/draw_target.h"
#include "kit/style.h"

namespace Tavrix::Scene::SlotTextStyles {

inline engine::TextStyle Sized(engine::TextStyle style, float size, engine::Color outline) {
  style.size = size;
  style.outline_color = outline;
  return style;
}

inline engine::TextStyle SpinButton() { return Sized(Kit::ButtonText(), 96, {31, 90, 18, 255}); }
inline engine::TextStyle Button() { return Sized(Kit::ButtonText(), 54, {20, 60, 120, 255}); }
inline engine::TextStyle Counter() { return Kit::Counter(); }
inline engine::TextStyle Caption() { return Sized(Kit::Counter(), 44, Kit::Palette::TextOutline); }
inline engine::TextStyle Banner() { return Sized(Kit::Counter(), 68, {90, 10, 20, 255}); }
inline engine::TextStyle PrizeAmount() {
  engine::TextStyle style = Sized(Kit::Counter(), 80, Kit::Palette::TextOutline);
  style.color = Kit::Palette::TextDark;
  style.outline = 0;
  return style;
}
// The prize plate's caption while it holds no prize: the amount's colour,
// smaller and softer.
inline engine::TextStyle PlateCaption() {
  engine::TextStyle style = PrizeAmount();
  style.size = 56;
  style.color.a = 190;
  return style;
}
inline engine::TextStyle EnergyPop() {
  engine::TextStyle style = Sized(Kit::Title(), 84, {10, 60, 110, 255});
  style.color = {127, 231, 255, 255};
  style.outline = 4;
  return style;
}

}  // namespace Tavrix::Scene::SlotTextStyles
