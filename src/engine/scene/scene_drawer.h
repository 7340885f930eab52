#pragma once
// Draws a scene: walks the active nodes in hierarchy order (parents before
// children, siblings in order, so later ones are on top), lets every enabled
// component draw, and wraps the children of clipping nodes in
// PushClip / PopClip of the node's window-pixel bounds. A subtree whose
// inherited alpha is 0 is skipped. Drawn into a DrawList, the commands of
// nodes with an idle frame rate (their own or inherited) carry it.

#include <cstddef>

#include "engine/scene/draw_target.h"

namespace engine {

class Scene;
class Node;
class DrawList;

class SceneDrawer {
 public:
  void Draw(const Scene& scene, IDrawTarget& target);
  void Draw(const Scene& scene, DrawList& list);
  // Nodes visited by the last Draw.
  size_t NodesDrawn() const { return _nodes; }

 private:
  void DrawNode(const Scene& scene, const Node& node, IDrawTarget& target, const struct WalkState& parent);
  size_t _nodes = 0;
  DrawList* _list = nullptr;  // set while drawing into a list
};

}  // namespace engine
