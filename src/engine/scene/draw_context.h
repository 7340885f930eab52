#pragma once
// What a drawing component gets from the SceneDrawer: the target, its node's
// transform to the canvas and rectangle, the inherited alpha, and helpers that
// turn local rectangles into window-pixel quads.

#include "engine/base/affine.h"
#include "engine/scene/canvas.h"
#include "engine/scene/draw_target.h"

namespace engine {

class Node;

class DrawContext {
 public:
  DrawContext(IDrawTarget& target, const Canvas& canvas, const Node& node, const Affine2D& world, const RectF& rect,
              float alpha)
      : _target(target), _canvas(canvas), _node(node), _world(world), _rect(rect), _alpha(alpha) {}

  IDrawTarget& Target() const { return _target; }
  const Node& GetNode() const { return _node; }
  // The node's rectangle in its local space (reference units).
  const RectF& Rect() const { return _rect; }
  // Product of the alphas of the node and its ancestors.
  float Alpha() const { return _alpha; }
  // Node local to canvas reference units.
  const Affine2D& World() const { return _world; }

  // `color` with its alpha multiplied by the inherited alpha.
  Color Tint(Color color) const;
  // The quad of a local rectangle: centre and size in window pixels, rotation
  // of the node, colour tinted.
  DrawQuad Quad(const RectF& local, Color color) const;
  // Window pixels per local unit (vertical), for font sizes and outlines.
  float PixelScale() const;

 private:
  IDrawTarget& _target;
  const Canvas& _canvas;
  const Node& _node;
  Affine2D _world;
  RectF _rect;
  float _alpha;
};

}  // namespace engine
