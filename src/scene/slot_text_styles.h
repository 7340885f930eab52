/*
 * Builds the TextStyle values for the slot screen's labels. Outlined makes the shared base, bold
 * white text on a single line with a brown outline, and most helpers start from it and replace
 * only the colours that differ, so a change to it reaches them too. PrizeAmount fills in its own
 * style and does not follow such a change.
 */
#pragma once
// Text styles of the slot screen (reference units).

#include "engine/scene/draw_target.h"

namespace Tavrix::Scene::SlotTextStyles {

inline constexpr engine::Color WHITE{255, 255, 255, 255};
inline constexpr engine::Color OUTLINE{74, 42, 16, 255};
inline constexpr engine::Color ON_PANEL{59, 42, 26, 255};

inline engine::TextStyle Outlined(float size, float outline) {
  engine::TextStyle style;
  style.size = size;
  style.bold = true;
  style.wrap = false;
  style.color = WHITE;
  style.outline = outline;
  style.outline_color = OUTLINE;
  return style;
}

inline engine::TextStyle SpinButton() {
  auto style = Outlined(96, 6);
  style.outline_color = {31, 90, 18, 255};
  return style;
}
inline engine::TextStyle Button() {
  auto style = Outlined(60, 5);
  style.outline_color = {20, 60, 120, 255};
  return style;
}
inline engine::TextStyle Counter() { return Outlined(56, 5); }
inline engine::TextStyle Caption() { return Outlined(44, 4); }
inline engine::TextStyle Banner() {
  auto style = Outlined(68, 5);
  style.outline_color = {90, 10, 20, 255};
  return style;
}
// Leaves the outline fields at the TextStyle defaults, since it does not go through Outlined.
inline engine::TextStyle PrizeAmount() {
  engine::TextStyle style;
  style.size = 80;
  style.bold = true;
  style.wrap = false;
  style.color = ON_PANEL;
  return style;
}
inline engine::TextStyle EnergyPop() {
  auto style = Outlined(80, 6);
  style.color = {127, 231, 255, 255};
  style.outline_color = {10, 60, 110, 255};
  return style;
}

}  // namespace Tavrix::Scene::SlotTextStyles
