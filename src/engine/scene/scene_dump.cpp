#include "engine/scene/scene_dump.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

template <typename Visit>
void WalkActive(const Node& node, Visit& visit) {
  if (!node.ActiveSelf()) return;
  visit(node);
  for (size_t i = 0; i < node.ChildCount(); ++i) WalkActive(*node.Child(i), visit);
}

bool EndsWithPath(std::string_view path, std::string_view suffix) {
  while (!suffix.empty() && suffix.front() == '/') suffix.remove_prefix(1);
  if (suffix.empty() || path.size() < suffix.size()) return false;
  if (path.substr(path.size() - suffix.size()) != suffix) return false;
  return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

bool CatchesTaps(const Node& node) {
  for (const auto& c : node.Components())
    if (c->IsActiveAndEnabled() && c->IsRaycastTarget()) return true;
  return false;
}

// Where a label's text is drawn (shrunk to fit where it may): its size in
// the node's units and its rectangle in script coordinates; nothing when it
// cannot be measured (no renderer's fonts) or there is no text.
struct TextExtent {
  SizeF size;
  RectF script;
};
std::optional<TextExtent> MeasureLabel(const Scene& scene, const Node& node, const TextLabel& label) {
  IDrawTarget* target = scene.MeasureTarget();
  const RectF box = node.Rect();
  if (target == nullptr || label.Text().empty() || box.w < 1 || box.h < 1) return std::nullopt;
  const float pixel_scale = std::fabs(node.LocalToWorld().ScaleFactors().y) * scene.GetCanvas().Scale();
  if (!(pixel_scale > 0)) return std::nullopt;
  TextStyle style = label.Style();
  const float fitted = label.FittedFontSize(*target, {box.w, box.h}, pixel_scale);
  const float ratio = style.size > 0 ? fitted / style.size : 1;
  style.size = fitted * pixel_scale;
  style.outline *= ratio * pixel_scale;
  style.shadow *= ratio * pixel_scale;
  const SizeF measured = target->MeasureText(label.Text(), style, box.w * pixel_scale);
  TextExtent extent;
  extent.size = {measured.w / pixel_scale, measured.h / pixel_scale};
  const float w = std::min(extent.size.w, box.w), h = std::min(extent.size.h, box.h);
  // Placed in the box as the label aligns it (local y grows upwards).
  const float x = style.h_align == HAlign::Left    ? box.x
                  : style.h_align == HAlign::Right ? box.x + box.w - w
                                                   : box.x + (box.w - w) / 2;
  const float y = style.v_align == VAlign::Top      ? box.y + box.h - h
                  : style.v_align == VAlign::Bottom ? box.y
                                                    : box.y + (box.h - h) / 2;
  const Affine2D world = node.LocalToWorld();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const PointF corner : {PointF{x, y}, PointF{x + w, y}, PointF{x, y + h}, PointF{x + w, y + h}}) {
    const PointF p = world.Apply(corner);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  extent.script = {x0, Canvas::REFERENCE_HEIGHT - y1, x1 - x0, y1 - y0};
  return extent;
}

}  // namespace

std::string ShortTypeName(std::string_view full) {
  // Template arguments may hold "::" too: cut at the last one before a '<'.
  const size_t angle = full.find('<');
  const std::string_view head = full.substr(0, angle);
  const size_t colon = head.rfind("::");
  return std::string(colon == std::string_view::npos ? full : full.substr(colon + 2));
}

RectF ScriptRect(const Scene& scene, const Node& node) {
  const Canvas& canvas = scene.GetCanvas();
  const RectF pixels = node.ScreenRect();
  const PointF top_left = canvas.ScreenToReference({pixels.x, pixels.y});
  const PointF bottom_right = canvas.ScreenToReference({pixels.x + pixels.w, pixels.y + pixels.h});
  const float x0 = std::min(top_left.x, bottom_right.x), x1 = std::max(top_left.x, bottom_right.x);
  const float y0 = std::min(top_left.y, bottom_right.y), y1 = std::max(top_left.y, bottom_right.y);
  return {x0, Canvas::REFERENCE_HEIGHT - y1, x1 - x0, y1 - y0};
}

nlohmann::ordered_json DumpScene(const Scene& scene) {
  nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
  auto visit = [&](const Node& node) {
    nlohmann::ordered_json entry;
    entry["path"] = node.Path();
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& c : node.Components())
      if (!c->IsDestroying()) components.push_back(ShortTypeName(c->TypeName()));
    entry["components"] = components;
    const RectF r = ScriptRect(scene, node);
    auto round = [](float v) { return std::round(v * 10) / 10; };
    entry["rect"] = {round(r.x), round(r.y), round(r.w), round(r.h)};
    if (auto* label = node.GetComponent<TextLabel>()) {
      entry["text"] = label->Text();
      if (auto extent = MeasureLabel(scene, node, *label)) {
        const RectF& t = extent->script;
        entry["text_rect"] = {round(t.x), round(t.y), round(t.w), round(t.h)};
        // A line's height includes the font's line gap, which may hang a
        // little past a tight box without any glyph leaving it; text is
        // drawn in whole pixels, so a part of a pixel over is no overflow.
        const RectF box = node.Rect();
        const float pixel = std::fabs(node.LocalToWorld().ScaleFactors().y) * scene.GetCanvas().Scale();
        const float slack = pixel > 0 ? std::max(1.f, 1 / pixel) : 1.f;
        if (extent->size.w > box.w + slack || extent->size.h > box.h * 1.1f + slack)
          entry["overflow"] = {round(extent->size.w), round(extent->size.h)};
      }
    }
    if (auto* image = node.GetComponent<Image>()) entry["picture"] = image->Picture();
    if (auto* button = node.GetComponent<Button>())
      entry["interactable"] = button->Interactable();
    else if (auto* toggle = node.GetComponent<Toggle>())
      entry["interactable"] = toggle->Interactable();
    if (CatchesTaps(node)) entry["hit"] = true;
    if (node.Alpha() < 1) entry["alpha"] = round(node.Alpha());
    nodes.push_back(std::move(entry));
  };
  for (Node* root : scene.Roots()) WalkActive(*root, visit);
  return nodes;
}

Node* FindNodeBySuffix(const Scene& scene, std::string_view suffix) {
  const Node* found = nullptr;
  auto visit = [&](const Node& node) {
    if (EndsWithPath(node.Path(), suffix)) found = &node;
  };
  for (Node* root : scene.Roots()) WalkActive(*root, visit);
  return const_cast<Node*>(found);
}

}  // namespace engine
