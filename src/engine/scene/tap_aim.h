#pragma once
// Where a tap at a node lands, and whether a finger could make it: what
// `tap-node PATH` checks before it taps, and what a key that stands for a
// control checks before it acts as the tap would.
//
//   engine::TapAim aim = engine::AimTap(scene, "menu/open");
//   if (!aim.node) ...             // no active node ends with the path
//   else if (!aim.Reachable()) ... // aim.refusal says why (off the canvas,
//                                  // or which node the tap would reach)
//   else tap at aim.point          // script coordinates
//
//   if (engine::TapReaches(closeButton)) Close();  // Escape, as a tap
//
// A tap reaches a node when the topmost raycast target at the node's centre
// is the node or lies inside it, or is a control that holds the node (the
// button a label belongs to).

#include <string>
#include <string_view>

#include "engine/scene/draw_target.h"

namespace engine {

class Node;
class Scene;

struct TapAim {
  Node* node = nullptr;  // the node aimed at; nullptr when none matched
  PointF point;          // its centre in script coordinates (top-left origin)
  std::string refusal;   // empty when a tap at `point` reaches the node
  bool Reachable() const { return node != nullptr && refusal.empty(); }
};

TapAim AimTap(Scene& scene, std::string_view path);

// Why a tap at the centre of `node` would not reach it now; empty when it
// would. Inactive nodes are never reached.
std::string TapRefusal(const Node& node);
inline bool TapReaches(const Node& node) { return TapRefusal(node).empty(); }

// The node of the topmost raycast target at a point in script coordinates;
// nullptr when nothing there catches taps.
const Node* TapTargetAt(Scene& scene, PointF script_point);

// Script coordinates (reference units, top-left origin) to window pixels.
PointF ScriptToScreen(const Scene& scene, PointF script_point);

}  // namespace engine
