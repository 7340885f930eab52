#include <SDL_image.h>
#include <sys/stat.h>

#include "engine/base/local_file.h"

#include "engine/base/log.h"
#include "engine/platform/svg_gradient_units.h"
#include "engine/scene/draw_list.h"
#include "render_rig.h"

namespace engine::testing {
namespace {

// Adds nothing to the fixture; it gives these tests a suite of their own, with split.svg and
// bands.svg already in place.
class PictureErrorsTest : public RenderTest {};

TEST_F(PictureErrorsTest, PreloadReportsEachBadPictureWithItsFile) {
  WriteFile(_dir / "pictures/truncated.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect wid)");
  WriteFile(_dir / "pictures/empty.svg", "  \n");
  WriteFile(_dir / "pictures/notsvg.svg", "hello, I am plain text");
  WriteFile(_dir / "pictures/badpng.png", "not a png at all");
  SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(dot, nullptr);
  SDL_FillRect(dot, nullptr, 0xFF00FF00);
  ASSERT_EQ(IMG_SavePNG(dot, (_dir / "pictures/dot.png").string().c_str()), 0);
  SDL_FreeSurface(dot);
  // Sizes declared far above any raster the game draws: refused before a
  // pixel is made (they took seconds and gigabytes when rasterised).
  WriteFile(_dir / "pictures/giant.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000"><rect width="9" height="9"/></svg>)");
  WriteFile(_dir / "pictures/giantbox.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 5000 10"><rect width="9" height="9"/></svg>)");
  WriteFile(_dir / "pictures/nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="9" height="9"/></svg>)");
  // A PNG signature and a header chunk declaring 65535 x 65535, nothing more.
  WriteFile(_dir / "pictures/giantpng.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0", 29));
  // A FIFO in place of a picture: refused at once, never opened for reading.
  ASSERT_EQ(::mkfifo((_dir / "pictures/fifo.svg").c_str(), 0600), 0);
  WriteFile(_dir / "pictures/huge.svg", std::string(kPictureFileBytes + 1, ' '));

  struct Case {
    std::string name;
    std::string file_part;  // empty: no error expected
    std::string what;
  };
  const std::vector<Case> cases{
      {"split", "", ""},
      {"dot", "", ""},
      {"truncated", "pictures/truncated.svg", "broken SVG"},
      {"empty", "pictures/empty.svg", "empty"},
      {"notsvg", "pictures/notsvg.svg", "not an SVG"},
      {"badpng", "pictures/badpng.png", "broken PNG"},
      {"nowhere", "pictures/nowhere.svg", "no file"},
      {"../escape", "../escape", "not a valid picture name"},
      {"giant", "pictures/giant.svg", "declares 20000 x 20000 pixels, above the largest picture drawn (4096 x 4096)"},
      {"giantbox", "pictures/giantbox.svg", "declares 5000 x 10 pixels, above the largest"},
      {"giantpng", "pictures/giantpng.png", "declares 65535 x 65535 pixels, above the largest"},
      {"nosize", "pictures/nosize.svg", "the SVG declares no size"},
      {"fifo", "pictures/fifo.svg", "is a FIFO, not a regular file"},
      {"huge", "pictures/huge.svg", "more than the 16777216 allowed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log::Capture capture;
    std::vector<std::string> names{c.name};
    auto errors = _renderer->Pictures().Preload(names);
    if (c.file_part.empty()) {
      EXPECT_TRUE(errors.empty()) << errors.front();
      continue;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.file_part), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.what), std::string::npos) << errors[0];
    EXPECT_EQ(capture.Count(log::Level::Error, c.file_part), 1u);
  }
}

TEST_F(PictureErrorsTest, UnknownPictureAtRunTimeLogsOnceAndDrawsNothing) {
  log::Capture capture;
  for (int i = 0; i < 3; ++i) _renderer->DrawPicture("ghost", {{100, 100}, {50, 50}, 0, {255, 255, 255, 255}}, {});
  // Three draws, one entry: a missing picture drawn each frame must not flood the log.
  EXPECT_EQ(capture.Count(log::Level::Error, "ghost"), 1u);
  // Still the black that SetUp cleared to, so no placeholder was drawn.
  EXPECT_TRUE(Near(At(100, 100), {0, 0, 0, 255}));
  // A PNG that was never preloaded loads on first use.
  SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(dot, nullptr);
  SDL_FillRect(dot, nullptr, 0xFF00FF00);
  // Written while the renderer is already open, so a list of files taken at opening would not have
  // it.
  ASSERT_EQ(IMG_SavePNG(dot, (_dir / "pictures/late.png").string().c_str()), 0);
  SDL_FreeSurface(dot);
  _renderer->DrawPicture("late", {{100, 100}, {50, 50}, 0, {255, 255, 255, 255}}, {});
  EXPECT_TRUE(Near(At(100, 100), {0, 255, 0, 255})) << At(100, 100);
}

// Start-up checks an SVG with a small raster and takes its size from what the
// file declares; the size must be the one a full raster has.
TEST_F(PictureErrorsTest, NaturalSizeOfAnSvgIsWhatItDeclares) {
  // Starts with the bracket that closes the svg tag, since each case puts its own attributes in
  // front.
  const std::string body = R"(><rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
  struct Case {
    std::string name, attributes;
    SizeF size;
  };
  // A declared width and height give the size, with or without px. Without them, or with
  // percentages, the view box does, its numbers split by spaces or commas; 90.5 becomes a whole
  // 91.
  const std::vector<Case> cases{
      {"attrs", R"(width="300" height="120" viewBox="0 0 300 120")", {300, 120}},
      {"pixels", R"(width="64px" height="32px")", {64, 32}},
      {"box_only", R"(viewBox="0 0 90.5 40")", {91, 40}},
      {"percent", R"(width="100%" height="100%" viewBox="0,0,50,70")", {50, 70}},
  };
  // One preload of all of them, with a broken one among them: the files are
  // checked side by side and the error still names its file.
  std::vector<std::string> names{"broken"};
  WriteFile(_dir / "pictures/broken.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect wid)");
  for (const auto& c : cases) {
    WriteFile(_dir / ("pictures/" + c.name + ".svg"),
              R"(<svg xmlns="http://www.w3.org/2000/svg" )" + c.attributes + body);
    names.push_back(c.name);
  }
  log::Capture capture;
  const auto errors = _renderer->Pictures().Preload(names);
  // Five names, one error: the broken file must not spoil the four good ones.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("pictures/broken.svg"), std::string::npos) << errors[0];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SizeF size = _renderer->Pictures().NaturalSize(c.name);
    EXPECT_FLOAT_EQ(size.w, c.size.w);
    EXPECT_FLOAT_EQ(size.h, c.size.h);
  }
}

// A vertical gradient from red (top) to blue (bottom) in bounding-box
// fractions, the form the art uses: the middle of the picture is a mix of the
// two, not the last stop all over.
TEST_F(PictureErrorsTest, GradientsInBoundingBoxFractionsAreDrawnAsGradients) {
  struct Case {
    std::string name, coordinates;
  };
  // The first two describe the same gradient in fractions and in percent. The third is in picture
  // units, where 100 is the full height, and must look the same.
  const std::vector<Case> cases{
      {"fractions", R"(x1="0" y1="0" x2="0" y2="1")"},
      {"percent", R"(x1="0%" y1="0%" x2="0%" y2="100%")"},
      {"user_space", R"(gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="100")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last literal needs the svg delimiter because url(#g)" contains the two characters that
    // would end a plain raw string.
    WriteFile(_dir / ("pictures/" + c.name + ".svg"),
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
              R"(<defs><linearGradient id="g" )" +
                  c.coordinates +
                  R"(><stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>)"
                  R"svg(</linearGradient></defs><rect x="0" y="0" width="100" height="100" fill="url(#g)"/></svg>)svg");
    // Wipes the previous case, whose gradient would otherwise pass for this one.
    _renderer->Clear({0, 0, 0, 255});
    _renderer->DrawPicture(c.name, {{50, 50}, {100, 100}, 0, {255, 255, 255, 255}}, {});
    // The picture covers y 0 to 100, so y is also the percentage of the way to blue: at 5, red is
    // about 0.95 * 255 = 242.
    EXPECT_TRUE(Near(At(50, 5), {245, 0, 10, 255}, 20)) << At(50, 5);
    EXPECT_TRUE(Near(At(50, 50), {128, 0, 128, 255}, 30)) << At(50, 50);
    EXPECT_TRUE(Near(At(50, 95), {10, 0, 245, 255}, 20)) << At(50, 95);
  }
  // Tests the text rewriting on its own: plain fractions become percentages, 0.25 to 25%, while
  // fx, already a percentage, and the id stay as they are.
  EXPECT_EQ(BoundingBoxGradientsInPercent(R"(<radialGradient id="r" cx="0.5" cy="0.25" r="0.5" fx="5%">)"),
            R"(<radialGradient id="r" cx="50%" cy="25%" r="50%" fx="5%">)");
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

class RasterCacheTest : public RenderTest {};

TEST_F(RasterCacheTest, WarmMakesEachRasterOnceOnSeveralThreads) {
  auto& pictures = _renderer->Pictures();
  const std::vector<PictureLibrary::Request> requests{
      {"split", {80, 80}}, {"split", {82, 79}}, {"split", {300, 300}}, {"bands", {40, 40}}, {"missing", {10, 10}}};
  log::Capture capture;
  EXPECT_EQ(pictures.Warm(requests), 3u);  // two of split (80 and 82 share a size), one of bands
  EXPECT_EQ(pictures.RasterCount(), 3u);
  const size_t made = pictures.RasterisationCount();
  EXPECT_EQ(pictures.Warm(requests), 0u);
  _renderer->DrawPicture("split", {{100, 100}, {80, 80}, 0, {255, 255, 255, 255}}, {});
  EXPECT_EQ(pictures.RasterisationCount(), made);  // drawn from the warmed raster
}

TEST_F(RasterCacheTest, UnusedRastersStayWithinTheBudgetAndGoPastIt) {
  auto& pictures = _renderer->Pictures();
  _renderer->DrawPicture("split", {{100, 100}, {80, 80}, 0, {255, 255, 255, 255}}, {});
  _renderer->DrawPicture("bands", {{100, 100}, {40, 40}, 0, {255, 255, 255, 255}}, {});
  for (int i = 0; i < 400; ++i) _renderer->Present();
  EXPECT_EQ(pictures.RasterCount(), 2u);  // the window's budget holds them
  _renderer->KeepRasters(0);
  _renderer->DrawPicture("bands", {{100, 100}, {40, 40}, 0, {255, 255, 255, 255}}, {});
  _renderer->Present();
  EXPECT_EQ(pictures.RasterCount(), 1u);  // the long unused one went; the one just drawn stays
}

TEST_F(RasterCacheTest, InTheBackgroundAnotherSizeStandsInUntilTheNewOneIsMade) {
  auto& pictures = _renderer->Pictures();
  pictures.SetBackgroundRasterising(true);
  const SizeF small{40, 40}, large{160, 160};
  EXPECT_NE(pictures.Get("split", small).texture, nullptr);  // nothing to stand in: made at once
  const size_t made = pictures.RasterisationCount();
  const auto stand_in = pictures.Get("split", large);
  EXPECT_EQ(stand_in.width, pictures.Get("split", small).width);
  EXPECT_EQ(pictures.RasterisationCount(), made);
  EXPECT_EQ(pictures.FinishBackground(), 1u);
  EXPECT_EQ(pictures.PendingCount(), 0u);
  EXPECT_GE(pictures.Get("split", large).width, 160);
  // A picture beside the window is made ahead of need.
  pictures.Prefetch("bands", {200, 200});
  EXPECT_EQ(pictures.FinishBackground(), 1u);
  EXPECT_EQ(pictures.RasterisationCount(), made + 2);
  EXPECT_GE(pictures.Get("bands", {200, 200}).width, 200);
  EXPECT_EQ(pictures.RasterisationCount(), made + 2);
}

constexpr const char* SOLID_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#336699"/></svg>)";

// One opaque picture in sight; one below the window, one outside its clip
// and one under the opaque one.
void DrawOneInSightThreeNot(DrawList& list) {
  list.DrawPicture("bands", {{100, 100}, {40, 40}, 0, {255, 255, 255, 255}}, {});
  list.DrawPicture("solid", {{100, 100}, {80, 80}, 0, {255, 255, 255, 255}}, {});
  list.DrawPicture("bands", {{100, 500}, {80, 80}, 0, {255, 255, 255, 255}}, {});
  list.PushClip({0, 0, 50, 50});
  list.DrawPicture("bands", {{150, 150}, {60, 60}, 0, {255, 255, 255, 255}}, {});
  list.PopClip();
}

TEST_F(RasterCacheTest, WarmingMakesWhatIsInSightNowAndTheRestInTheBackground) {
  WriteFile(_dir / "pictures/solid.svg", SOLID_SVG);
  auto& pictures = _renderer->Pictures();
  pictures.SetBackgroundRasterising(true);
  DrawList list(*_renderer);
  DrawOneInSightThreeNot(list);
  for (size_t i = 0; i < 2; ++i) {  // once more: nothing is asked twice
    const SdlRenderer::Warmed warmed = _renderer->WarmPictures(list);
    EXPECT_EQ(warmed.now, i == 0 ? 1u : 0u);
    EXPECT_EQ(warmed.ahead, i == 0 ? 3u : 0u);
  }
  EXPECT_GE(pictures.Get("solid", {80, 80}).width, 80);
  EXPECT_EQ(pictures.FinishBackground(), 3u);
  EXPECT_EQ(pictures.RasterCount(), 4u);
  list.Replay(*_renderer);
  // A large picture that turns out not to be opaque shows what is under it.
  WriteFile(_dir / "pictures/ring.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><circle cx="5" cy="5" r="5"/></svg>)");
  DrawList ring(*_renderer);
  ring.DrawPicture("bands", {{100, 100}, {30, 30}, 0, {255, 255, 255, 255}}, {});
  ring.DrawPicture("ring", {{100, 100}, {80, 80}, 0, {255, 255, 255, 255}}, {});
  const SdlRenderer::Warmed warmed = _renderer->WarmPictures(ring);
  EXPECT_EQ(warmed.now, 2u);
  EXPECT_EQ(warmed.ahead, 0u);
  ring.HideCovered();
  ring.Replay(*_renderer);
  EXPECT_EQ(pictures.MadeInFrameCount(), 0u) << "the frame finds all it shows made";
}

TEST_F(RasterCacheTest, HeadlessWarmingMakesEverythingNow) {
  WriteFile(_dir / "pictures/solid.svg", SOLID_SVG);
  DrawList list(*_renderer);
  DrawOneInSightThreeNot(list);
  const SdlRenderer::Warmed warmed = _renderer->WarmPictures(list);
  EXPECT_EQ(warmed.now, 4u);
  EXPECT_EQ(warmed.ahead, 0u);
  EXPECT_EQ(_renderer->Pictures().PendingCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
