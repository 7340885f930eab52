/*
 * Walks the node tree and turns it into draw calls in window pixels. Draw starts from the canvas
 * rectangle, and DrawNode combines each node's transform, rectangle, alpha and idle rate with its
 * parent's before handing components a DrawContext. The context's methods convert local rectangles
 * and colours. Drawing into a DrawList is the same walk with _list set, which makes it mark idle
 * rates too.
 */
#include "engine/scene/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/draw_context.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

Color DrawContext::Tint(Color color) const {
  // Alpha 200 under an inherited 0.5 becomes 100. Clamping comes before the cast because a value
  // above 255 would not fit in the byte.
  float a = std::clamp(static_cast<float>(color.a) * _alpha, 0.f, 255.f);
  color.a = static_cast<uint8_t>(std::lround(a));
  return color;
}

DrawQuad DrawContext::Quad(const RectF& local, Color color) const {
  PointF centre = _world.Apply({local.x + local.w * 0.5f, local.y + local.h * 0.5f});
  PointF factors = _world.ScaleFactors();
  DrawQuad q;
  q.center = _canvas.ReferenceToScreen(centre);
  q.size = {std::fabs(local.w * factors.x) * _canvas.Scale(), std::fabs(local.h * factors.y) * _canvas.Scale()};
  if (_world.Determinant() < 0) {
    // A mirrored transform is a rotation after a left-right flip; taken as a
    // rotation alone it would turn the picture upside down.
    q.flip_x = true;
    // For a plain left-right mirror, a = -1 and b = 0, this gives 0 degrees with the flip; without
    // the negation it would give 180.
    q.rotation = std::atan2(-_world.b, -_world.a) * 180.f / std::numbers::pi_v<float>;
  } else {
    q.rotation = _world.RotationDegrees();
  }
  q.color = Tint(color);
  return q;
}

// Uses the vertical factor alone, so stretching a node sideways does not change it.
float DrawContext::PixelScale() const { return std::fabs(_world.ScaleFactors().y) * _canvas.Scale(); }

struct WalkState {
  Affine2D world;
  RectF rect;
  float alpha = 1;
  float idle_rate = 0;
};

void SceneDrawer::Draw(const Scene& scene, IDrawTarget& target) {
  _nodes = 0;
  WalkState root{{}, scene.GetCanvas().ReferenceRect(), 1};
  // Nothing outside the canvas reaches the bars of a window of another
  // shape: a screen beside the one in view, a menu slid out to the left.
  const RectF canvas = scene.GetCanvas().ScreenRect();
  const SizeF window = target.PixelSize();
  // Half a pixel of tolerance keeps rounding from causing a clip. A canvas starting at x = 160 in
  // a wider window is clipped; one starting at 0.3 and otherwise filling the window is not.
  const bool bars = canvas.x > 0.5f || canvas.y > 0.5f || canvas.x + canvas.w < window.w - 0.5f ||
                    canvas.y + canvas.h < window.h - 0.5f;
  if (bars) target.PushClip(canvas);
  for (Node* node : scene.Roots()) DrawNode(scene, *node, target, root);
  if (bars) target.PopClip();
}

void SceneDrawer::Draw(const Scene& scene, DrawList& list) {
  _list = &list;
  list.SetIdleFrameRate(0);
  // The cast picks the other overload; without it this function would call itself. The rate is
  // reset on both sides so it doesn't carry over to commands added to the list outside this walk.
  Draw(scene, static_cast<IDrawTarget&>(list));
  list.SetIdleFrameRate(0);
  _list = nullptr;
}

static RectF ScreenBounds(const Canvas& canvas, const Affine2D& world, const RectF& r) {
  // All four corners are needed because the node may be rotated: a 100 by 100 square turned 45
  // degrees has bounds of about 141 by 141 at scale 1.
  PointF pts[4] = {world.Apply({r.x, r.y}), world.Apply({r.x + r.w, r.y}), world.Apply({r.x, r.y + r.h}),
                   world.Apply({r.x + r.w, r.y + r.h})};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& p : pts) {
    PointF s = canvas.ReferenceToScreen(p);
    x0 = std::min(x0, s.x);
    x1 = std::max(x1, s.x);
    y0 = std::min(y0, s.y);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SceneDrawer::DrawNode(const Scene& scene, const Node& node, IDrawTarget& target, const WalkState& parent) {
  if (!node.ActiveSelf()) return;
  WalkState state;
  state.alpha = parent.alpha * node.Alpha();
  // Returns before the count goes up, so neither inactive nor fully transparent nodes appear in
  // NodesDrawn().
  if (state.alpha <= 0) return;
  state.rect = node.RectIn(parent.rect);
  state.world = parent.world * node.LocalTransformIn(parent.rect);
  state.idle_rate = node.IdleFrameRate() > 0 ? node.IdleFrameRate() : parent.idle_rate;
  if (_list != nullptr) _list->SetIdleFrameRate(state.idle_rate);
  ++_nodes;
  const Canvas& canvas = scene.GetCanvas();
  DrawContext context(target, canvas, node, state.world, state.rect, state.alpha);
  for (auto& c : node.Components())
    if (c->IsActiveAndEnabled()) c->Draw(context);
  if (node.ChildCount() == 0) return;
  bool clip = node.ClipsChildren();
  if (clip) target.PushClip(ScreenBounds(canvas, state.world, state.rect));
  for (size_t i = 0; i < node.ChildCount(); ++i) DrawNode(scene, *node.Child(i), target, state);
  // The children left their own rates on the list; this node's rate is put back so that PopClip is
  // issued under the same one as PushClip.
  if (_list != nullptr) _list->SetIdleFrameRate(state.idle_rate);
  if (clip) target.PopClip();
}

}  // namespace engine
