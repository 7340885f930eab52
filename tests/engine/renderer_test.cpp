#include <SDL_image.h>

#include "engine/base/log.h"
#include "render_rig.h"

namespace engine::testing {
namespace {

constexpr Color BLACK{0, 0, 0, 255};
constexpr Color RED{255, 0, 0, 255};
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color WHITE{255, 255, 255, 255};

TEST_F(RenderTest, HeadlessSurfaceHasTheAskedSize) {
  EXPECT_EQ(_renderer->PixelSize(), (SizeF{200, 200}));
  EXPECT_TRUE(_renderer->Headless());
  EXPECT_EQ(_renderer->Window(), nullptr);
}

TEST_F(RenderTest, RectsBlendWithAlpha) {
  _renderer->DrawRect({{50, 50}, {40, 20}, 0, RED});
  _renderer->DrawRect({{150, 50}, {40, 40}, 0, BLUE});
  _renderer->DrawRect({{150, 50}, {40, 40}, 0, {255, 255, 255, 128}});
  EXPECT_TRUE(Near(At(50, 50), RED));
  EXPECT_TRUE(Near(At(69, 50), RED));
  EXPECT_TRUE(Near(At(71, 50), BLACK));  // past the right edge
  EXPECT_TRUE(Near(At(50, 62), BLACK));  // below
  EXPECT_TRUE(Near(At(150, 50), {128, 128, 255, 255}, 3)) << At(150, 50);
}

TEST_F(RenderTest, RotatedQuadTurnsCounterClockwise) {
  // A tall thin bar turned by 90 degrees lies flat; by 45 degrees
  // counter-clockwise its top end leans to the left (y down).
  _renderer->DrawRect({{100, 100}, {10, 100}, 90, RED});
  EXPECT_TRUE(Near(At(140, 100), RED));
  EXPECT_TRUE(Near(At(100, 140), BLACK));
  _renderer->Clear(BLACK);
  _renderer->DrawRect({{100, 100}, {6, 100}, 45, GREEN});
  EXPECT_TRUE(Near(At(75, 75), GREEN)) << At(75, 75);
  EXPECT_TRUE(Near(At(125, 125), GREEN));
  EXPECT_TRUE(Near(At(125, 75), BLACK));
  EXPECT_TRUE(Near(At(75, 125), BLACK));
}

TEST_F(RenderTest, NestedClipsIntersect) {
  _renderer->PushClip({0, 0, 100, 200});
  _renderer->PushClip({50, 0, 150, 100});  // leaves x 50..100, y 0..100
  _renderer->DrawRect({{100, 100}, {200, 200}, 0, RED});
  _renderer->PopClip();
  _renderer->DrawRect({{100, 150}, {200, 20}, 0, GREEN});  // outer clip only
  _renderer->PopClip();
  _renderer->DrawRect({{190, 190}, {10, 10}, 0, BLUE});  // no clip
  EXPECT_TRUE(Near(At(75, 50), RED));
  EXPECT_TRUE(Near(At(25, 50), BLACK));
  EXPECT_TRUE(Near(At(125, 50), BLACK));
  EXPECT_TRUE(Near(At(75, 120), BLACK));
  EXPECT_TRUE(Near(At(50, 150), GREEN));
  EXPECT_TRUE(Near(At(150, 150), BLACK));
  EXPECT_TRUE(Near(At(190, 190), BLUE));

  // Disjoint clips draw nothing at all.
  _renderer->PushClip({0, 0, 50, 50});
  _renderer->PushClip({100, 100, 50, 50});
  _renderer->DrawRect({{100, 100}, {200, 200}, 0, WHITE});
  _renderer->PopClip();
  _renderer->PopClip();
  EXPECT_TRUE(Near(At(25, 25), BLACK));
  EXPECT_TRUE(Near(At(125, 125), BLACK));
}

TEST_F(RenderTest, SvgPictureIsDrawnAtItsSizeAndRotation) {
  _renderer->DrawPicture("split", {{100, 100}, {80, 40}, 0, WHITE}, {});
  EXPECT_TRUE(Near(At(70, 100), RED)) << At(70, 100);
  EXPECT_TRUE(Near(At(130, 100), BLUE)) << At(130, 100);
  EXPECT_TRUE(Near(At(100, 125), BLACK));
  EXPECT_TRUE(Near(At(145, 100), BLACK));
  // Turned 90 degrees counter-clockwise, the left (red) half goes down.
  _renderer->Clear(BLACK);
  _renderer->DrawPicture("split", {{100, 100}, {80, 80}, 90, WHITE}, {});
  EXPECT_TRUE(Near(At(100, 130), RED)) << At(100, 130);
  EXPECT_TRUE(Near(At(100, 70), BLUE)) << At(100, 70);
  // Tint multiplies.
  _renderer->Clear(BLACK);
  _renderer->DrawPicture("bands", {{100, 100}, {40, 40}, 0, {255, 0, 0, 255}}, {});
  EXPECT_TRUE(Near(At(100, 110), RED));
  EXPECT_TRUE(Near(At(100, 90), BLACK));
}

TEST_F(RenderTest, FillsCropThePicture) {
  // Horizontal: the left 25% of the split picture (all red).
  _renderer->DrawPicture("split", {{100, 100}, {160, 40}, 0, WHITE}, {FillMethod::Horizontal, 0.25f});
  EXPECT_TRUE(Near(At(30, 100), RED));
  EXPECT_TRUE(Near(At(55, 100), RED));
  EXPECT_TRUE(Near(At(65, 100), BLACK));
  EXPECT_TRUE(Near(At(150, 100), BLACK));

  // Vertical from the bottom: half shows the white lower band only.
  _renderer->Clear(BLACK);
  _renderer->DrawPicture("bands", {{100, 100}, {80, 80}, 0, WHITE}, {FillMethod::Vertical, 0.5f});
  EXPECT_TRUE(Near(At(100, 120), WHITE));
  EXPECT_TRUE(Near(At(100, 80), BLACK));

  // Radial, clockwise from the top: a quarter covers the top-right quadrant.
  _renderer->Clear(BLACK);
  _renderer->DrawPicture("split", {{100, 100}, {80, 80}, 0, WHITE}, {FillMethod::Radial, 0.25f});
  EXPECT_TRUE(Near(At(125, 75), BLUE)) << At(125, 75);
  EXPECT_TRUE(Near(At(75, 75), BLACK));
  EXPECT_TRUE(Near(At(125, 125), BLACK));
  // Three quarters: all but the top-left quadrant.
  _renderer->Clear(BLACK);
  _renderer->DrawPicture("split", {{100, 100}, {80, 80}, 0, WHITE}, {FillMethod::Radial, 0.75f});
  EXPECT_TRUE(Near(At(125, 125), BLUE));
  EXPECT_TRUE(Near(At(75, 125), RED));
  EXPECT_TRUE(Near(At(75, 75), BLACK));
  // Crops turn with the quad about its centre: the left half of a picture
  // turned 90 degrees counter-clockwise is its lower half on screen.
  _renderer->Clear(BLACK);
  _renderer->DrawPicture("split", {{100, 100}, {80, 80}, 90, WHITE}, {FillMethod::Horizontal, 0.5f});
  EXPECT_TRUE(Near(At(100, 130), RED)) << At(100, 130);
  EXPECT_TRUE(Near(At(100, 70), BLACK)) << At(100, 70);
  _renderer->Clear(BLACK);
  _renderer->DrawPicture("bands", {{100, 100}, {80, 80}, 180, WHITE}, {FillMethod::Vertical, 0.5f});
  EXPECT_TRUE(Near(At(100, 80), WHITE)) << At(100, 80);  // the bottom band, upside down
  EXPECT_TRUE(Near(At(100, 120), BLACK)) << At(100, 120);
  // Nothing at zero.
  _renderer->Clear(BLACK);
  _renderer->DrawPicture("split", {{100, 100}, {80, 80}, 0, WHITE}, {FillMethod::Radial, 0.f});
  EXPECT_TRUE(Near(At(125, 75), BLACK));
}

TEST_F(RenderTest, SvgIsRasterisedAgainOnlyWhenTheSizeChangesMuch) {
  auto& pictures = _renderer->Pictures();
  _renderer->DrawPicture("split", {{100, 100}, {80, 80}, 0, WHITE}, {});
  size_t after_first = pictures.RasterisationCount();
  _renderer->DrawPicture("split", {{100, 100}, {82, 78}, 0, WHITE}, {});
  EXPECT_EQ(pictures.RasterisationCount(), after_first);
  _renderer->DrawPicture("split", {{100, 100}, {160, 160}, 0, WHITE}, {});
  EXPECT_EQ(pictures.RasterisationCount(), after_first + 1);
  EXPECT_EQ(pictures.RasterCount(), 2u);
  // A square picture stretched flat is rasterised wide enough for its width.
  auto flat = pictures.Get("split", {200, 50});
  EXPECT_GE(flat.width, 200);
  EXPECT_LE(flat.width, 250);
  EXPECT_EQ(flat.width, flat.height);
  EXPECT_EQ(pictures.RasterCount(), 3u);
  // Rasters nobody draws any more are freed when over the budget.
  _renderer->KeepRasters(0);
  for (int i = 0; i < 400; ++i) _renderer->Present();
  EXPECT_EQ(pictures.RasterCount(), 0u);
}

TEST_F(RenderTest, ScreenshotRoundTrips) {
  _renderer->DrawRect({{50, 50}, {100, 100}, 0, RED});
  _renderer->DrawRect({{150, 150}, {100, 100}, 0, BLUE});
  _renderer->PushClip({0, 0, 10, 10});  // reading is not limited by clips
  auto path = _dir / "shots" / "frame.png";
  EXPECT_EQ(_renderer->SaveScreenshot(path), "");
  _renderer->PopClip();
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 200);
  EXPECT_EQ(argb->h, 200);
  auto pixel = [&](int x, int y) {
    return static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(50, 50), 0xFF0000u);
  EXPECT_EQ(pixel(150, 150), 0x0000FFu);
  EXPECT_EQ(pixel(150, 50), 0x000000u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);

  EXPECT_NE(_renderer->SaveScreenshot(_dir / "pictures/split.svg/inside.png"), "");
}

TEST_F(RenderTest, UnbalancedClipsAreForgivenWithAWarning) {
  log::Capture capture;
  _renderer->PopClip();
  _renderer->PushClip({0, 0, 10, 10});
  _renderer->Clear(BLACK);  // drops the clip left pushed
  _renderer->DrawRect({{100, 100}, {20, 20}, 0, RED});
  EXPECT_TRUE(Near(At(100, 100), RED));
  EXPECT_GE(capture.Count(log::Level::Warning), 1u);
}

TEST(SdlRendererWindow, WithoutADisplayTheErrorNamesHeadless) {
  // The test programs run with SDL's dummy video driver: no display.
  RendererOptions options;
  options.headless = false;
  std::string error;
  auto renderer = SdlRenderer::Open(options, error);
  EXPECT_EQ(renderer, nullptr);
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::testing
