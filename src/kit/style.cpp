#include "kit/style.h"

namespace Tavrix::Scene::Kit {
namespace {

engine::TextStyle Display(float size, float outline) {
  engine::TextStyle style;
  style.size = size;
  style.bold = true;
  style.display = true;
  style.color = Palette::TextLight;
  style.outline = outline;
  style.outline_color = Palette::TextOutline;
  style.wrap = false;
  return style;
}

}  // namespace

engine::TextStyle Title() { return Display(112, 8); }
engine::TextStyle ButtonText() {
  // Capitals stand taller and wider than mixed case: a size under the
  // mixed-case 64 looks as big and fits the same buttons.
  engine::TextStyle style = Display(56, 5);
  style.capitals = true;
  return style;
}
engine::TextStyle Counter() { return Display(56, 5); }

engine::TextStyle Body() {
  engine::TextStyle style;
  style.size = 44;
  style.display_body = true;
  style.color = Palette::TextDark;
  style.wrap = true;
  return style;
}

engine::TextStyle BodyLight() {
  engine::TextStyle style = Body();
  style.color = Palette::TextLight;
  style.bold = true;
  style.outline = 4;
  style.outline_color = Palette::TextOutline;
  return style;
}

engine::TextStyle Caption() {
  engine::TextStyle style = Body();
  style.size = 36;
  return style;
}

}  // namespace Tavrix::Scene::Kit
