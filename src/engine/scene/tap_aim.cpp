/*
 * Works out where a tap at a node would land and explains in words why it would miss. AimTap finds
 * the node and its centre, and Refusal hit-tests that point through TapTargetAt, which converts
 * script coordinates to window pixels for the input dispatcher.
 */
#include "engine/scene/tap_aim.h"

#include <fmt/format.h>

#include "engine/scene/component.h"
#include "engine/scene/input_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_dump.h"

namespace engine {
namespace {

// A node counts as within itself, so a direct hit passes the same test.
bool IsWithin(const Node* node, const Node* ancestor) {
  for (const Node* n = node; n; n = n->Parent())
    if (n == ancestor) return true;
  return false;
}

PointF Centre(const Node& node) {
  const RectF r = ScriptRect(node.GetScene(), node);
  return {r.x + r.w / 2, r.y + r.h / 2};
}

std::string Refusal(const Node& node, PointF centre) {
  const std::string where = fmt::format("{} at ({:.0f}, {:.0f})", node.Path(), centre.x, centre.y);
  if (!node.ActiveInHierarchy()) return where + " is not active";
  // Points exactly on the canvas edge still count as inside.
  if (centre.x < 0 || centre.x > Canvas::REFERENCE_WIDTH || centre.y < 0 || centre.y > Canvas::REFERENCE_HEIGHT)
    return where + " is off the canvas";
  // Asked only after the cheaper checks, so an inactive or off-canvas node gets that reason
  // instead of "covered".
  const Node* reached = TapTargetAt(node.GetScene(), centre);
  // Inside the node, or a control the node is part of (a label on a button).
  if (reached && (IsWithin(reached, &node) || IsWithin(&node, reached))) return {};
  return reached ? fmt::format("{} is covered: a tap there reaches {}", where, reached->Path())
                 : fmt::format("{} is not tappable: a tap there reaches nothing", where);
}

}  // namespace

PointF ScriptToScreen(const Scene& scene, PointF script_point) {
  // Scripts count from the top-left corner; the canvas from the bottom-left.
  return scene.GetCanvas().ReferenceToScreen({script_point.x, Canvas::REFERENCE_HEIGHT - script_point.y});
}

const Node* TapTargetAt(Scene& scene, PointF script_point) {
  const Component* hit = scene.Input().HitTest(ScriptToScreen(scene, script_point));
  return hit ? &hit->GetNode() : nullptr;
}

std::string TapRefusal(const Node& node) { return Refusal(node, Centre(node)); }

TapAim AimTap(Scene& scene, std::string_view path) {
  TapAim aim;
  aim.node = FindNodeBySuffix(scene, path);
  // The refusal stays empty here, which is why Reachable() also tests the node.
  if (aim.node == nullptr) return aim;
  aim.point = Centre(*aim.node);
  aim.refusal = Refusal(*aim.node, aim.point);
  return aim;
}

}  // namespace engine
