// The frame kept as a draw list: what counts as a change, what opaque
// commands hide, and that replaying with the hidden ones left out gives the
// same pixels as drawing everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/scene/draw_list.h"
#include "engine/scene/scene_drawer.h"
#include "engine/ui/image.h"
#include "render_rig.h"
#include "scene_rig.h"

namespace engine::testing {
namespace {

constexpr Color WHITE{255, 255, 255, 255};
constexpr Color GREY{90, 90, 90, 255};
constexpr Color SEE_THROUGH{0, 200, 0, 120};

// An opaque panel: a full backdrop with a stripe over it.
constexpr const char* PANEL_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="100" height="100" fill="#3366cc"/>)"
    R"(<rect x="0" y="40" width="100" height="20" fill="#ffcc00"/></svg>)";

// A frame of layers over a 200 x 200 target: a full backdrop, an opaque
// picture over all of it at a fractional position, and on top translucent,
// turned, clipped and text commands, some of them under a second opaque
// panel.
void DrawLayers(IDrawTarget& t) {
  t.DrawRect({{100, 100}, {200, 200}, 0, GREY});
  t.DrawPicture("panel", {{100.3f, 99.6f}, {201, 201}, 0, WHITE}, {});
  t.DrawRect({{60, 60}, {50, 50}, 0, SEE_THROUGH});
  t.DrawPicture("bands", {{140, 60}, {40, 40}, 30, WHITE}, {});
  t.PushClip({20, 120, 80, 60});
  t.DrawPicture("bands", {{60, 150}, {100, 100}, 0, WHITE}, {});
  t.PopClip();
  t.DrawText("12K", TextStyle{}, {{150, 150}, {60, 30}, 0, WHITE});
  // The panel: an opaque picture over the lower right.
  t.DrawRect({{150, 160}, {30, 30}, 0, SEE_THROUGH});
  t.DrawPicture("panel", {{150.5f, 160.5f}, {99, 79}, 0, WHITE}, {});
  t.DrawPicture("bands", {{150, 160}, {40, 40}, 0, {255, 255, 255, 200}}, {});
}

// The pixels of [x0, x1) x [y0, y1), the whole target by default.
std::vector<uint32_t> Pixels(SdlRenderer& r, int x0 = 0, int y0 = 0, int x1 = 200, int y1 = 200) {
  std::vector<uint32_t> out;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Color c = r.ReadPixel(x, y).value_or(Color{1, 2, 3, 4});
      out.push_back(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
    }
  return out;
}

TEST_F(RenderTest, ReplayWithoutHiddenCommandsGivesTheSamePixels) {
  WriteFile(_dir / "pictures/panel.svg", PANEL_SVG);
  _renderer->Clear({20, 12, 36, 255});
  DrawLayers(*_renderer);
  const std::vector<uint32_t> whole = Pixels(*_renderer);

  DrawList list(*_renderer);
  DrawLayers(list);
  list.HideCovered();
  // The backdrop under the full picture, and the translucent square under
  // the panel; nothing drawn after the panel, nor the clipped or turned ones
  // it does not cover whole.
  EXPECT_EQ(list.HiddenCount(), 2u);
  EXPECT_TRUE(list.CoversTarget());
  _renderer->Clear({255, 0, 255, 255});  // shows through wherever the list leaves a hole
  list.Replay(*_renderer);
  EXPECT_EQ(Pixels(*_renderer), whole);
}

TEST_F(RenderTest, TranslucentOrPartlyDrawnPicturesHideNothing) {
  WriteFile(_dir / "pictures/ring.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><circle cx="5" cy="5" r="5"/></svg>)");
  const DrawQuad full{{100, 100}, {200, 200}, 0, WHITE};
  struct Case {
    const char* what;
    std::string picture;
    DrawQuad quad;
    Fill fill;
  };
  WriteFile(_dir / "pictures/panel.svg", PANEL_SVG);
  const std::vector<Case> cases{
      {"transparent pixels", "ring", full, {}},
      {"tinted in alpha", "panel", {{100, 100}, {200, 200}, 0, {255, 255, 255, 254}}, {}},
      {"turned", "panel", {{100, 100}, {200, 200}, 10, WHITE}, {}},
      {"filled in part", "panel", full, {FillMethod::Horizontal, 0.5f}},
      {"a plain rectangle's picture", "", full, {}},
  };
  for (const Case& c : cases) {
    DrawList list(*_renderer);
    list.DrawRect({{100, 100}, {50, 50}, 0, GREY});
    list.DrawPicture(c.picture, c.quad, c.fill);
    list.HideCovered();
    EXPECT_EQ(list.HiddenCount(), 0u) << c.what;
    EXPECT_FALSE(list.CoversTarget()) << c.what;
  }
  DrawList list(*_renderer);  // and the same panel whole, unturned, hides the square
  list.DrawRect({{100, 100}, {50, 50}, 0, GREY});
  list.DrawPicture("panel", full, {});
  list.HideCovered();
  EXPECT_EQ(list.HiddenCount(), 1u);
  EXPECT_TRUE(list.CoversTarget());
}

TEST_F(RenderTest, APictureUnderAnOpaqueOneIsNotAskedWhetherItIsOpaque) {
  WriteFile(_dir / "pictures/panel.svg", PANEL_SVG);
  auto& pictures = _renderer->Pictures();
  DrawList list(*_renderer);
  list.DrawPicture("bands", {{100, 100}, {120, 120}, 0, WHITE}, {});
  list.DrawPicture("panel", {{100, 100}, {200, 200}, 0, WHITE}, {});
  list.HideCovered();
  EXPECT_EQ(list.HiddenCount(), 1u);
  EXPECT_EQ(pictures.RasterisationCount(), 1u) << "only the cover is rasterised to learn that it is opaque";
}

TEST_F(RenderTest, OpaquePicturesAreCopiedWithTheSamePixelsAsBlended) {
  // An opaque raster copies without blending; over any background the
  // pixels are those of the picture, at sizes that are not whole raster
  // pixels too (the raster's part-covered edge is closed).
  WriteFile(_dir / "pictures/panel.svg", PANEL_SVG);
  for (const float side : {120.f, 133.3f, 187.7f}) {
    const DrawQuad quad{{100, 100}, {side, side}, 0, WHITE};
    // Every pixel the quad fills whole.
    const int x0 = static_cast<int>(std::ceil(100 - side / 2)), x1 = static_cast<int>(std::floor(100 + side / 2)) - 1;
    _renderer->Clear({0, 0, 0, 255});
    _renderer->DrawPicture("panel", quad, {});
    const std::vector<uint32_t> on_black = Pixels(*_renderer, x0, x0, x1, x1);
    _renderer->Clear({255, 0, 255, 255});
    _renderer->DrawPicture("panel", quad, {});
    EXPECT_EQ(Pixels(*_renderer, x0, x0, x1, x1), on_black) << side;
    EXPECT_TRUE(_renderer->PictureOpaque("panel", quad)) << side;
  }
  EXPECT_TRUE(Near(At(100, 100), {255, 204, 0, 255})) << At(100, 100);
}

}  // namespace
}  // namespace engine::testing

namespace engine::scene_test {
namespace {

// What counts as a change between two frames' lists.
struct DrawListCompareTest : ::testing::Test {
  SceneRig rig;
  RecordingTarget target;
  SceneDrawer drawer;
  DrawList shown{target}, next{target};

  DrawList::Difference Next() {
    next.Reset();
    drawer.Draw(rig.scene, next);
    return next.Compare(shown);
  }
  void Show() {
    shown.Reset();
    drawer.Draw(rig.scene, shown);
  }
};

TEST_F(DrawListCompareTest, OnlyWhatCanBeSeenCountsAndSlowAnimationsAreMarked) {
  Node& screen = rig.scene.CreateNode("screen");
  screen.SetSizeDelta({1080, 1920});
  Node& coin = screen.AddChild("coin");
  coin.AddComponent<Image>("coin");
  Node& away = screen.AddChild("away");  // a screen beside the window
  away.SetAnchoredPosition({0, 3000});
  away.AddComponent<Image>("cloud");
  Node& hammer = screen.AddChild("hammer");
  hammer.AddComponent<Image>("hammer");
  hammer.SetIdleFrameRate(20);
  rig.scene.Layout();
  Show();

  EXPECT_TRUE(Next().same);
  away.SetLocalRotation(15);  // out of sight
  EXPECT_TRUE(Next().same);

  hammer.SetLocalRotation(-30);
  auto d = Next();
  EXPECT_FALSE(d.same);
  EXPECT_FALSE(d.full);
  EXPECT_FLOAT_EQ(d.idle_rate, 20);

  coin.SetLocalRotation(5);  // a full-rate change as well
  d = Next();
  EXPECT_TRUE(d.full);

  Show();
  coin.SetActive(false);  // a command fewer
  EXPECT_TRUE(Next().full);
}

// The parts of the window a frame must redraw: where changed commands were
// and are now, inside their clips; none for an unchanged frame; no parts at
// all when the lists differ in shape.
TEST_F(DrawListCompareTest, DamageCoversWhereChangedCommandsWereAndAre) {
  Node& screen = rig.scene.CreateNode("screen");
  screen.SetSizeDelta({1080, 1920});
  Node& still = screen.AddChild("still");
  still.SetSizeDelta({1080, 1920});
  still.AddComponent<Image>("backdrop");
  Node& coin = screen.AddChild("coin");
  coin.SetSizeDelta({100, 100});
  coin.AddComponent<Image>("coin");
  rig.scene.Layout();
  Show();
  Next();
  ASSERT_TRUE(next.Damage(shown).has_value());
  EXPECT_TRUE(next.Damage(shown)->empty());

  // Where the coin was and where it is now, apart: two parts, each its
  // square with a pixel or two to spare, nothing of the backdrop between.
  const PointF from = coin.LocalPosition();
  coin.SetLocalPosition({from.x + 300, from.y + 40});
  rig.scene.Layout();
  Next();
  const std::optional<std::vector<RectF>> parts = next.Damage(shown);
  ASSERT_TRUE(parts.has_value());
  ASSERT_EQ(parts->size(), 2u);
  float area = 0;
  for (const RectF& part : *parts) area += part.w * part.h;
  EXPECT_LE(area, 2 * 106.f * 106.f);
  const auto covered = [&](PointF p) {
    return std::any_of(parts->begin(), parts->end(), [&](const RectF& r) {
      return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
    });
  };
  // Corners of the square at the window's centre and of the moved one.
  for (const PointF corner : {PointF{490, 910}, PointF{590, 1010}, PointF{790, 870}, PointF{890, 970}})
    EXPECT_TRUE(covered(corner)) << corner.x << "," << corner.y;
  EXPECT_FALSE(covered({690, 960})) << "between the two";

  // Out of the window a change is no damage; a command more is no parts.
  coin.SetLocalPosition({from.x + 3000, from.y});
  rig.scene.Layout();
  Show();
  coin.SetLocalPosition({from.x + 3100, from.y});
  rig.scene.Layout();
  Next();
  EXPECT_TRUE(next.Damage(shown).value_or(std::vector<RectF>{{}}).empty());
  screen.AddChild("extra").AddComponent<Image>("coin");
  rig.scene.Layout();
  Next();
  EXPECT_FALSE(next.Damage(shown).has_value());
}

}  // namespace
}  // namespace engine::scene_test
