/*
 * Checks the arithmetic that turns anchors, pivot, size delta and anchored position into
 * rectangles, and the canvas scale and offset into window pixels. Node coordinates grow upwards
 * from the canvas's bottom-left corner, while window pixels grow downwards from the top, so
 * conversions flip y. The canvas keeps its 1080 x 1920 shape, takes the largest scale that fits
 * the window and centres itself. The safe area builds on both: it shortens its node by the part of
 * the top inset that reaches into the canvas, and takes up later changes when a frame runs.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/safe_area.h"
#include "scene_rig.h"

namespace engine::scene_test {
namespace {

void ExpectPoint(PointF actual, PointF expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

struct RectCase {
  const char* name;
  PointF anchor_min, anchor_max, pivot, size_delta, anchored;
  RectF expected_rect;    // local: pivot at the origin
  PointF expected_local;  // pivot relative to the canvas origin (bottom-left)
};

TEST(SceneLayout, AnchoredRectanglesAgainstTheCanvas) {
  // A side is the anchor span plus size_delta, and the rectangle starts at minus pivot x size. For
  // the stretched case 1080 - 40 = 1040 and -0.5 x 1040 = -520. In the last case the span is 540
  // wide with its pivot on the right edge, so the pivot lies at 1080 - 5 = 1075.
  const RectCase cases[] = {
      {"centred fixed",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {200, 100},
       {0, 0},
       {-100, -50, 200, 100},
       {540, 960}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {0, -50, 100, 50}, {10, 1900}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {-520, -940, 1040, 1880}, {540, 960}},
      {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {0, 0}, {-540, 0, 1080, 300}, {540, 0}},
      {"right half, pivot right", {0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {-5, 0}, {-540, -960, 540, 1920}, {1075, 960}},
  };
  for (const auto& c : cases) {
    SceneRig rig;
    Node& n = rig.scene.CreateNode(c.name);
    n.SetAnchors(c.anchor_min, c.anchor_max);
    n.SetPivot(c.pivot);
    n.SetSizeDelta(c.size_delta);
    n.SetAnchoredPosition(c.anchored);
    EXPECT_EQ(n.Rect(), c.expected_rect) << c.name;
    ExpectPoint(n.LocalPosition(), c.expected_local, c.name);
    ExpectPoint(n.WorldPosition(), c.expected_local, c.name);
  }
}

TEST(SceneLayout, NestedRectanglesAndLocalPositionMovesTheAnchoredPosition) {
  SceneRig rig;
  Node& parent = rig.scene.CreateNode("p");
  parent.SetFixed({0.5f, 0.5f}, {400, 400});
  Node& child = parent.AddChild("c");
  // The anchors span the middle half of the parent, 0.5 x 400 = 200 a side, and a zero size delta
  // makes the child exactly that large.
  child.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
  child.SetPivot({0, 0});
  child.SetSizeDelta({0, 0});
  EXPECT_FLOAT_EQ(child.RectWidth(), 200);
  EXPECT_FLOAT_EQ(child.RectHeight(), 200);
  ExpectPoint(child.LocalPosition(), {-100, -100}, "pivot at the anchor span's corner");
  ExpectPoint(child.WorldPosition(), {440, 860}, "world");

  // With pivot (0, 0) the anchored position counts from the span's lower-left corner at (-100,
  // -100), so local (0, 50) is 100 and 150 away from it.
  child.SetLocalPosition({0, 50});
  ExpectPoint(child.AnchoredPosition(), {100, 150}, "anchored follows local");
  // Resizing the parent keeps anchored children attached to their anchors.
  parent.SetSizeDelta({800, 400});
  EXPECT_FLOAT_EQ(child.RectWidth(), 400);
  // The wider parent moves the span's corner to x = -200; the unchanged anchored offset of 100
  // brings the pivot to -100. The height did not change, so y stays at 50.
  ExpectPoint(child.LocalPosition(), {-100, 50}, "after resize");
}

struct CanvasCase {
  SizeF window;
  float scale;
  PointF offset;
};

TEST(SceneLayout, CanvasScalesToTheWindowAndLetterboxes) {
  // The scale is the smaller of width / 1080 and height / 1920. For 720 x 1600 that is 2/3, the
  // canvas is 1280 px high, and the 320 px left over split into two bars of 160.
  const CanvasCase cases[] = {
      {{1080, 1920}, 1, {0, 0}},        {{540, 960}, 0.5f, {0, 0}},
      {{1080, 2400}, 1, {0, 240}},  // taller phone: bars top and bottom
      {{2160, 1920}, 1, {540, 0}},  // wide window: bars left and right
      {{720, 1600}, 2.f / 3, {0, 160}},
  };
  for (const auto& c : cases) {
    Canvas canvas;
    canvas.SetWindowSize(c.window);
    EXPECT_NEAR(canvas.Scale(), c.scale, 1e-5) << c.window.w << "x" << c.window.h;
    ExpectPoint(canvas.Offset(), c.offset, "offset");
    ExpectPoint(canvas.ReferenceToScreen({0, 1920}), c.offset, "top-left corner");
    ExpectPoint(canvas.ReferenceToScreen({1080, 0}), {c.offset.x + 1080 * c.scale, c.offset.y + 1920 * c.scale},
                "bottom-right corner");
    PointF back = canvas.ScreenToReference(canvas.ReferenceToScreen({123, 456}));
    ExpectPoint(back, {123, 456}, "round trip");
  }
  log::Capture capture;
  Canvas canvas;
  canvas.SetWindowSize({0, 100});
  canvas.SetWindowSize({-5, 100});
  EXPECT_EQ(canvas.WindowSize(), (SizeF{1080, 1920})) << "bad sizes are ignored";
  EXPECT_EQ(capture.Count(log::Level::Warning, "ignoring window size"), 2u);
}

TEST(SceneLayout, ScreenRectFollowsCanvasScale) {
  SceneRig rig;
  rig.scene.GetCanvas().SetWindowSize({540, 1200});  // scale 0.5, 120 px bars
  Node& n = rig.scene.CreateNode("n");
  n.SetFixed({0.5f, 0.5f}, {200, 100});
  // The size halves to 100 x 50 around the window centre (270, 600), so the corner is at (220,
  // 575).
  EXPECT_EQ(n.ScreenRect(), (RectF{220, 575, 100, 50}));
  ExpectPoint(n.ScreenToLocal({270, 600}), {0, 0}, "centre");
}

TEST(SceneLayout, SafeAreaKeepsOutOfTheTopInsetAndFollowsChanges) {
  SceneRig rig;
  Canvas& canvas = rig.scene.GetCanvas();
  canvas.SetSafeTop(100);
  Node& safe = rig.scene.CreateNode("safe");
  // The inset was set beforehand, so adding the component is enough to apply it. Later changes
  // need a frame before they show.
  safe.AddComponent<SafeArea>();
  Node& header = safe.AddChild("header");
  header.SetAnchors({0.5f, 1}, {0.5f, 1});
  header.SetPivot({0.5f, 1});
  EXPECT_FLOAT_EQ(safe.RectHeight(), 1820);
  EXPECT_FLOAT_EQ(safe.RectWidth(), 1080);
  EXPECT_NEAR(header.WorldPosition().y, 1820, 1e-3) << "top edge under the inset";
  EXPECT_NEAR(safe.LocalToWorld().Apply({0, safe.Rect().y}).y, 0, 1e-3) << "bottom edge stays";

  // A taller window letterboxes 240 px at the top: an inset of 300 px covers
  // 60 px of the canvas; one of 100 px covers none of it.
  canvas.SetWindowSize({1080, 2400});
  canvas.SetSafeTop(300);
  rig.driver.RunFrames(1);
  EXPECT_FLOAT_EQ(safe.RectHeight(), 1860);
  canvas.SetSafeTop(100);
  rig.driver.RunFrames(1);
  EXPECT_FLOAT_EQ(safe.RectHeight(), 1920);
  // Pixel insets scale with the canvas.
  canvas.SetWindowSize({540, 960});
  canvas.SetSafeTop(50);
  rig.driver.RunFrames(1);
  // 50 px at scale 0.5 cover 100 canvas units, leaving 1920 - 100.
  EXPECT_FLOAT_EQ(safe.RectHeight(), 1820);
}

}  // namespace
}  // namespace engine::scene_test
