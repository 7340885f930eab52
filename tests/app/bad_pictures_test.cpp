// Pictures the game cannot or must not draw stop start-up with exit code 1
// and a line naming the file: a declared size above the largest raster is
// refused before a pixel is made, and a broken picture checked on a worker
// thread leaves nothing behind for the leak checker (the sanitizer build
// exited 134 there instead of 1).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct PictureCase {
  const char* name;
  // Pictures replaced in a copy of the shipped assets, and their bytes. A
  // name ending in ".png" replaces the SVG of that name with a PNG.
  std::vector<std::string> files;
  std::string bytes;
  std::string line;  // in the start-up error
};

class BadPictures : public testing::TestWithParam<PictureCase> {};

TEST_P(BadPictures, StopStartUpNamingTheFile) {
  const PictureCase& c = GetParam();
  test_support::TempDir assets, data;
  fs::copy(fs::path(REELHAVEN_SOURCE_DIR) / "assets", assets.Path(), fs::copy_options::recursive);
  for (const std::string& file : c.files) {
    const fs::path path = assets.Path() / "pictures" / file;
    if (path.extension() == ".png") fs::remove(fs::path(path).replace_extension(".svg"));
    std::ofstream(path, std::ios::binary) << c.bytes;
  }
  // Leak checks on and fatal, as scripts/test runs the suite.
  const auto result = test_support::RunGame(
      {"--headless", "--frames", "1", "--assets", assets.Path().string(), "--data-dir", data.Path().string()},
      {"ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"});
  EXPECT_EQ(result.exit_code, 1) << result.output;
  EXPECT_NE(result.output.find("Cannot start: " + std::to_string(c.files.size()) + " of "), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("pictures/" + c.files.front() + ": " + c.line), std::string::npos) << result.output;
}

// Several files, so that worker threads check some of them.
const std::vector<std::string> kSeveral{"badge_dot.svg", "attack_target.svg", "band_game_slot.svg",
                                        "building_citadel_citadel_keep_3.svg", "building_citadel_citadel_keep_4.svg"};

INSTANTIATE_TEST_SUITE_P(
    Pictures, BadPictures,
    testing::Values(
        PictureCase{"UnparsableOnWorkers", kSeveral,
                    // Declares a size, but the rasteriser reads the inner element's.
                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><svg width="0" height="0"/></svg>)",
                    "broken SVG (an inner <svg> element declares a size of 0)"},
        PictureCase{"GiantSvg",
                    {"badge_dot.svg"},
                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000"><rect width="9"/></svg>)",
                    "declares 20000 x 20000 pixels, above the largest picture drawn (4096 x 4096); not loaded"},
        PictureCase{"GiantPng",
                    {"badge_dot.png"},
                    std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0", 29),
                    "declares 65535 x 65535 pixels, above the largest picture drawn"}),
    [](const testing::TestParamInfo<PictureCase>& param) { return param.param.name; });

}  // namespace
