/*
 * Draws text through the engine's renderer and judges it by the pixels that light up, comparing
 * their bounds or number instead of exact pictures. Other tests ask the text renderer directly for
 * line breaks, sizes and cache counts. Where a test looks at two pictures, the target is cleared
 * to black in between, or pixels of the first would count in the second. The font test at the end
 * does without the shared rig and builds a small SDL renderer of its own.
 */
#include <SDL.h>

#include "render_rig.h"

namespace engine::testing {
namespace {

struct Bounds {
  // Starts inside out, so the first lit pixel sets all four sides. With none, right stays -1 and
  // the box is empty. The sides are inclusive: one lit pixel gives left equal to right.
  int left = 100000, top = 100000, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

class TextTest : public RenderTest {
 protected:
  // Box of pixels brighter than `threshold` in the channel picked by `pick`.
  Bounds Lit(int (*pick)(Color), int threshold = 128) {
    Bounds b;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        // A value equal to the threshold counts as lit. The default of 128 leaves out the fainter
        // half of smoothed glyph edges.
        if (pick(At(x, y)) < threshold) continue;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
    }
    return b;
  }
  static int Green(Color c) { return c.g; }
  // Counts red only where there is little green, so pixels blended from a green fill and its red
  // edge do not pass for the edge.
  static int RedOnly(Color c) { return c.g < 60 ? c.r : 0; }
};

TEST_F(TextTest, TextIsDrawnInsideItsBoxWithAlignment) {
  TextStyle style;
  style.size = 30;
  style.color = {0, 255, 0, 255};
  style.h_align = HAlign::Left;
  style.v_align = VAlign::Top;
  // The box is given by its centre and size: 160 by 100 around (100, 100) spans x 20 to 180 and y
  // 50 to 150, the limits checked below.
  _renderer->DrawText("Hello", style, {{100, 100}, {160, 100}, 0, {255, 255, 255, 255}});
  Bounds left = Lit(&TextTest::Green);
  ASSERT_FALSE(left.Empty());
  EXPECT_GE(left.left, 20);
  // A few pixels are allowed for the blank margin beside the first letter, and more at the top for
  // the space above capitals.
  EXPECT_LT(left.left, 26);
  EXPECT_GE(left.top, 50);
  EXPECT_LT(left.top, 62);
  EXPECT_LE(left.right, 180);

  _renderer->Clear({0, 0, 0, 255});
  style.h_align = HAlign::Right;
  style.v_align = VAlign::Bottom;
  _renderer->DrawText("Hello", style, {{100, 100}, {160, 100}, 0, {255, 255, 255, 255}});
  Bounds right = Lit(&TextTest::Green);
  ASSERT_FALSE(right.Empty());
  EXPECT_GT(right.right, 170);
  EXPECT_LE(right.right, 180);
  EXPECT_LE(right.bottom, 150);
  EXPECT_GT(right.bottom, 130);
  // Alignment moves the text but must not change its width.
  EXPECT_EQ(right.right - right.left, left.right - left.left);
}

TEST_F(TextTest, LinesBreakAtNewlinesAndWrapAtTheBoxWidth) {
  auto& text = _renderer->Text();
  TextStyle style;
  style.size = 20;
  // The width of 1000 is far more than the words need, so only the newline can break here.
  EXPECT_EQ(text.Lines("one\ntwo", style, 1000), (std::vector<std::string>{"one", "two"}));
  auto wrapped = text.Lines("the quick brown fox jumps over", style, 90);
  EXPECT_GT(wrapped.size(), 2u);
  std::string joined;
  for (const auto& line : wrapped) joined += (joined.empty() ? "" : " ") + line;
  // Joining with single spaces restores the text: a break takes the place of one space and no word
  // is lost or doubled.
  EXPECT_EQ(joined, "the quick brown fox jumps over");
  // A word wider than the box is cut between characters, UTF-8 kept whole.
  auto cut = text.Lines("ééééééééééééééééééééé", style, 50);
  EXPECT_GT(cut.size(), 1u);
  // Each é takes two bytes in UTF-8, so an odd length would mean a character cut in half.
  for (const auto& line : cut) EXPECT_EQ(line.size() % 2, 0u) << line;
  style.wrap = false;
  EXPECT_EQ(text.Lines("the quick brown fox jumps over", style, 90).size(), 1u);

  // Measuring agrees with the drawn lines and grows with the size.
  TextStyle big = style;
  big.size = 40;
  SizeF one = text.Measure("coins", style, 1000), two = text.Measure("coins\ncoins", style, 1000);
  EXPECT_GT(one.w, 20);
  // The height adds up over the lines, while the width is that of the widest line and so stays the
  // same for two equal ones.
  EXPECT_NEAR(two.h, 2 * one.h, 1);
  EXPECT_NEAR(two.w, one.w, 0.01);
  // Twice the font size gives about twice the width. The tolerance of a tenth is there because
  // glyph widths need not scale exactly.
  EXPECT_NEAR(text.Measure("coins", big, 1000).w, 2 * one.w, 0.1 * one.w);
  // Without wrapping the box width is no limit, and the size reported is that of the whole line.
  EXPECT_GT(text.Measure("the quick brown fox jumps over", style, 90).w, 90);  // not wrapping
  TextStyle wrapping = style;
  wrapping.wrap = true;
  EXPECT_LE(text.Measure("the quick brown fox jumps over", wrapping, 90).w, 90);

  // Wrapped text really draws on several rows.
  style.wrap = true;
  style.color = {0, 255, 0, 255};
  _renderer->DrawText("the quick brown fox", style, {{100, 100}, {90, 180}, 0, {255, 255, 255, 255}});
  Bounds b = Lit(&TextTest::Green);
  ASSERT_FALSE(b.Empty());
  // More than twice the font size of 20 between the topmost and lowest lit pixel, which a single
  // row could not reach.
  EXPECT_GT(b.bottom - b.top, 40);
  EXPECT_LE(b.right - b.left, 90);
}

TEST_F(TextTest, OutlineAndShadowSurroundTheGlyphs) {
  TextStyle style;
  style.size = 40;
  style.bold = true;
  style.color = {0, 255, 0, 255};
  style.outline = 3;
  style.outline_color = {255, 0, 0, 255};
  _renderer->DrawText("II", style, {{100, 100}, {200, 200}, 0, {255, 255, 255, 255}});
  Bounds fill = Lit(&TextTest::Green);
  Bounds edge = Lit(&TextTest::RedOnly);
  ASSERT_FALSE(fill.Empty());
  ASSERT_FALSE(edge.Empty());
  // The outline has to show on both sides of the fill, unlike the shadow below, which is checked
  // only to the right and at the bottom.
  EXPECT_LT(edge.left, fill.left);
  EXPECT_GT(edge.right, fill.right);

  // The red outline would otherwise be taken for the shadow, which has the same colour.
  _renderer->Clear({0, 0, 0, 255});
  style.outline = 0;
  style.shadow = 4;
  style.shadow_color = {255, 0, 0, 255};
  _renderer->DrawText("II", style, {{100, 100}, {200, 200}, 0, {255, 255, 255, 255}});
  Bounds shadow = Lit(&TextTest::RedOnly);
  ASSERT_FALSE(shadow.Empty());
  // Measured again, since the earlier fill belongs to the outlined drawing.
  fill = Lit(&TextTest::Green);
  EXPECT_GT(shadow.right, fill.right);
  EXPECT_GT(shadow.bottom, fill.bottom);
}

TEST_F(TextTest, RendersAreCachedAndUnusedOnesEvicted) {
  auto& text = _renderer->Text();
  TextStyle style;
  style.size = 24;
  DrawQuad box{{100, 100}, {200, 50}, 0, {255, 255, 255, 255}};
  _renderer->DrawText("coins 10", style, box);
  _renderer->DrawText("coins 10", style, box);
  // The second draw has the same text, style and box, so it must come from the cache.
  EXPECT_EQ(text.RenderCount(), 1u);
  // A fade (box alpha) reuses the render; another colour does not.
  box.color.a = 100;
  _renderer->DrawText("coins 10", style, box);
  EXPECT_EQ(text.RenderCount(), 1u);
  // The style's colour is part of what a render is cached by, so this makes a second one beside
  // the first.
  style.color = {255, 0, 0, 255};
  _renderer->DrawText("coins 10", style, box);
  EXPECT_EQ(text.RenderCount(), 2u);
  EXPECT_EQ(text.CacheSize(), 2u);
  // Kept while drawn each frame, dropped once unused.
  for (int frame = 0; frame < 200; ++frame) {
    // Only the red render is used from here on. Presenting ends the frame, and within these 200
    // frames the other render has to be dropped.
    _renderer->DrawText("coins 10", style, box);
    _renderer->Present();
  }
  EXPECT_EQ(text.CacheSize(), 1u);
  // Still two, so the render in use was never dropped and made again.
  EXPECT_EQ(text.RenderCount(), 2u);
}

TEST_F(TextTest, CapitalsAreLaidOutAndMeasuredAsDrawn) {
  auto& text = _renderer->Text();
  TextStyle plain;
  plain.size = 30;
  plain.display = true;
  plain.bold = true;
  TextStyle capitals = plain;
  capitals.capitals = true;
  // Capitals can lengthen a text: ß becomes SS, so the 9 letters of "Schließen" turn into 10.
  EXPECT_EQ(text.Lines("Got it!\nSchließen", capitals, 1000), (std::vector<std::string>{"GOT IT!", "SCHLIESSEN"}));
  EXPECT_EQ(text.Measure("Kaufen", capitals, 1000), text.Measure("KAUFEN", plain, 1000));
  // Guards against measuring the text as written, which would give too small a width for what is
  // drawn.
  EXPECT_GT(text.Measure("Kaufen", capitals, 1000).w, text.Measure("Kaufen", plain, 1000).w);
  // The estimate without fonts counts the capitals' letters too.
  EXPECT_EQ(EstimateTextSize("ß", capitals, 0), EstimateTextSize("SS", plain, 0));
}

TEST_F(TextTest, DisplayFamilyForLatinAndCyrillicCapitalsDejaVuForCyrillicSmallLetters) {
  TextStyle dejavu;
  dejavu.size = 24;
  dejavu.color = {0, 255, 0, 255};
  TextStyle body = dejavu;
  body.display_body = true;
  TextStyle bold = body;
  bold.bold = true;
  // The pixels a text lights: the faces differ in shape and weight.
  auto ink = [this](const char* sample, const TextStyle& style) {
    _renderer->Clear({0, 0, 0, 255});
    // The box covers the whole area counted below, so the text's position does not matter.
    _renderer->DrawText(sample, style, {{100, 100}, {200, 200}, 0, {255, 255, 255, 255}});
    int lit = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) lit += At(x, y).g >= 128 ? 1 : 0;
    return lit;
  };
  const char* latin = "Your village\ngrows";
  const int regular = ink(latin, body);
  EXPECT_GT(regular, 0);
  EXPECT_NE(regular, ink(latin, dejavu)) << "drawn in the display family, not DejaVu";
  // Bolder strokes cover more pixels, so the regular face must light fewer.
  EXPECT_LT(regular, ink(latin, bold)) << "lighter than the display family's bold face";
  const char* cyrillic = "Деревня\nрастёт";
  EXPECT_EQ(ink(cyrillic, body), ink(cyrillic, dejavu)) << "Cyrillic body text stays in DejaVu";
  // Titles and buttons (the display face): Cyrillic small letters fall
  // back to DejaVu bold, Cyrillic capitals keep the display face.
  TextStyle dejavuBold = dejavu;
  dejavuBold.bold = true;
  TextStyle title = dejavuBold;
  title.display = true;
  const char* heading = "Твои данные";
  // The equal count includes the capital Т: one text is not split between two faces, the small
  // letters take the whole title to DejaVu.
  EXPECT_EQ(ink(heading, title), ink(heading, dejavuBold)) << "a Cyrillic title in lower case is drawn in DejaVu bold";
  EXPECT_NE(ink("Your data", title), ink("Your data", dejavuBold)) << "a Latin title keeps the display face";
  TextStyle button = title;
  button.capitals = true;
  // The text is turned into capitals before its face is chosen, so the small letters as written
  // cause no fallback.
  EXPECT_NE(ink("Купить", button), ink("КУПИТЬ", dejavuBold)) << "Cyrillic capitals keep the display face";
  EXPECT_EQ(ink("Купить", button), ink("КУПИТЬ", title)) << "drawn as its capitals";
}

TEST(TextFonts, UnreadableFontIsAnErrorNamingTheFile) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  // Draws into memory, so the test needs no window.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  auto dir = std::filesystem::temp_directory_path() / "reelhaven_font_test";
  WriteFile(dir / "not_a_font.ttf", "this is not a font");
  // Two different failures: a file that does not exist, and one that can be read but holds no
  // font.
  for (std::string bad : {(dir / "missing.ttf").string(), (dir / "not_a_font.ttf").string()}) {
    std::string error;
    auto text = TextRenderer::Open(renderer, {bad, "", "", ""}, error);
    EXPECT_EQ(text, nullptr);
    // The message must contain the full path, so that the log shows which font failed.
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
  std::string error;
  // Giving no paths at all is not an error, unlike giving one that cannot be used.
  EXPECT_NE(TextRenderer::Open(renderer, {}, error), nullptr) << error;
  // Goes before the surface it draws into.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::testing
