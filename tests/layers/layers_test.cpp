// Every #include under src/ keeps the layer table (src/layers.txt), and the
// check finds what breaks it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "layers/include_check.h"
#include "support/temp_dir.h"

namespace layers_test {
namespace {

namespace fs = std::filesystem;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

TEST(Layers, EveryIncludeUnderSrcKeepsTheLayerTable) {
  const fs::path src = fs::path(REELHAVEN_SOURCE_DIR) / "src";
  const LayerTable table = ReadLayerTable(src / "layers.txt");
  // A malformed row is left out of the table, so include faults found with such a table would
  // mislead.
  ASSERT_TRUE(table.faults.empty()) << Lines(table.faults);
  // An empty table file gives no faults either; this catches one that holds too few layers.
  ASSERT_GE(table.layers.size(), 8u);
  const std::vector<std::string> faults = CheckIncludes(src, table);
  EXPECT_TRUE(faults.empty()) << "includes against src/layers.txt:\n" << Lines(faults);
}

class LayersFixture : public ::testing::Test {
 protected:
  void Write(const std::string& path, const std::string& text) {
    const fs::path file = dir.Path() / path;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Check reads it.
    std::ofstream(file) << text;
  }

  // Drops the table's own faults; a test of a bad table has to call ReadLayerTable itself.
  std::vector<std::string> Check() { return CheckIncludes(dir.Path(), ReadLayerTable(dir.Path() / "layers.txt")); }

  test_support::TempDir dir;
};

TEST_F(LayersFixture, NamesFileAndLineOfEveryBreach) {
  Write("layers.txt",
        "# bottom to top\n"
        "engine: engine |\n"
        "engine.base: engine/base |\n"
        "engine.ui: engine/ui | engine.base\n"
        "rules: map raid | engine\n"
        "views: views/* | rules\n");
  Write("engine/base/log.h", "#pragma once\n#include \"engine/ui/text.h\"\n");
  Write("engine/ui/text.h", "#pragma once\n#include \"engine/base/log.h\"\n#include <string>\n");
  // Both includes are allowed: `rules` builds on `engine`, which covers the part `engine.ui`, and
  // `raid` belongs to the same unsplit layer as `map`.
  Write("map/map_manager.h", "#pragma once\n#include \"engine/ui/text.h\"\n#include \"raid/raid.h\"\n");
  Write("raid/raid.h", "#pragma once\n\n\n#include \"views/raid/point.h\"\n");
  Write("views/raid/point.h", "#pragma once\n#include \"map/map_manager.h\"\n#include \"views/raid/other.h\"\n");
  Write("views/raid/other.h", "#pragma once\n#include \"point_parts.inc\"\n");
  Write("views/map/level.cpp", "#include \"views/raid/point.h\"\n  #  include \"views/map/level.h\"\n");
  Write("views/map/level.h", "#pragma once\n");
  Write("stray/thing.h", "#pragma once\n");

  const std::vector<std::string> expected = {
      "stray/: in no layer of the table",
      "engine/base/log.h:2: includes \"engine/ui/text.h\": layer engine.base does not build on engine.ui",
      "raid/raid.h:4: includes \"views/raid/point.h\": layer rules does not build on views",
      "views/map/level.cpp:1: includes \"views/raid/point.h\": the files of views/map/ include no other folder of "
      "views/ (views/raid/)",
  };
  // Compares the whole list in order, top folders first and then files by path, so an include
  // reported by mistake fails the test too.
  EXPECT_EQ(Check(), expected);
}

TEST_F(LayersFixture, ReportsAMalformedTable) {
  Write("layers.txt", "engine: engine |\nviews views | engine\nkit: kit | core\n");
  const LayerTable table = ReadLayerTable(dir.Path() / "layers.txt");
  // The second row has no colon and is skipped, yet reading goes on to `kit`. Unknown layers come
  // last because they are looked up after the final row.
  const std::vector<std::string> expected = {"layers.txt:2: not <layer>: <folders> | <layers>",
                                             "layer kit builds on unknown layer core"};
  EXPECT_EQ(table.faults, expected);
}

}  // namespace
}  // namespace layers_test
