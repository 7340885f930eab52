/*
 * Gives renderer tests a fixture that opens a 200 x 200 headless renderer on its own temporary
 * assets directory, holding two SVG pictures with known colours. SetUp writes the pictures, opens
 * the renderer and clears it to opaque black; a test then draws, and reads pixels back through At
 * and Near. TearDown closes the renderer before it deletes the directory.
 */
#pragma once
// A headless renderer over a temporary assets directory with a few pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/platform/sdl_renderer.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& out, Color c) {
  return out << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

}  // namespace engine

namespace engine::testing {

// The temporary stream is closed at the end of its statement, so the file can be read as soon as
// this returns.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Left half red, right half blue, on a 100 x 100 view box.
inline const char* SPLIT_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/>)"
    R"(<rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)";

// Top half green, bottom half white.
inline const char* BANDS_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)"
                               R"(<rect x="0" y="0" width="40" height="20" fill="#00ff00"/>)"
                               R"(<rect x="0" y="20" width="40" height="20" fill="#ffffff"/></svg>)";

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = std::filesystem::temp_directory_path() /
           ("reelhaven_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an earlier run with the same seed and test name.
    std::filesystem::remove_all(_dir);
    WriteFile(_dir / "pictures/split.svg", SPLIT_SVG);
    WriteFile(_dir / "pictures/bands.svg", BANDS_SVG);
    RendererOptions options;
    options.headless = true;
    options.width = 200;
    options.height = 200;
    options.assets_dir = _dir;
    std::string error;
    _renderer = SdlRenderer::Open(options, error);
    // A fatal failure here skips the test body, so tests may use _renderer without checking for
    // null; TearDown still runs.
    ASSERT_NE(_renderer, nullptr) << error;
    _renderer->Clear({0, 0, 0, 255});
  }
  void TearDown() override {
    _renderer.reset();
    std::filesystem::remove_all(_dir);
  }

  // On a failed read the test is marked as failed, and an odd colour comes back so that the
  // remaining checks can go on.
  Color At(int x, int y) const {
    auto c = _renderer->ReadPixel(x, y);
    EXPECT_TRUE(c.has_value()) << x << "," << y;
    return c.value_or(Color{1, 2, 3, 4});
  }
  // Compares red, green and blue only, not alpha; a difference equal to the tolerance still
  // passes.
  static bool Near(Color a, Color b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }

  std::filesystem::path _dir;
  std::unique_ptr<SdlRenderer> _renderer;
};

}  // namespace engine::testing
