// Local paths given to the program (the config override, a script, the paths
// a script writes) are read and written only as regular files, and read up
// to a bound: a FIFO, a huge file or a slip in a script line stops at once
// with a line naming it, never hangs or fills memory.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/local_file.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct FileCase {
  const char* name;
  // What the case puts at "target" in the folder: "fifo", "dir", "big" (a
  // regular file one byte over `bound`), or nothing.
  const char* target;
  size_t bound;
  // The script's text; "@" stands for the target's path.
  std::string script;
  bool configOverride;  // the target is passed with --config (else --script)
  int exitCode;
  std::vector<std::string> lines;  // each must be in the output
};

std::string WithTarget(std::string text, const std::string& target) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + target.size())) {
    text.replace(at, 1, target);
  }
  return text;
}

class LocalFiles : public testing::TestWithParam<FileCase> {};

TEST_P(LocalFiles, IsRefusedAtOnceWithALine) {
  const FileCase& c = GetParam();
  test_support::TempDir dir, data;
  const fs::path target = dir.Path() / "target";
  if (std::string(c.target) == "fifo") {
    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
  }
  if (std::string(c.target) == "dir") fs::create_directory(target);
  if (std::string(c.target) == "big") Write(target, std::string(c.bound + 1, ' '));

  std::vector<std::string> args{"--headless", "--frames", "30", "--data-dir", data.Path().string()};
  const fs::path script = dir.Path() / "run.txt";
  if (c.configOverride) {
    args.insert(args.end(), {"--config", target.string()});
  } else if (c.script.empty()) {
    args.insert(args.end(), {"--script", target.string()});
  } else {
    Write(script, WithTarget(c.script, target.string()));
    args.insert(args.end(), {"--script", script.string()});
  }
  const auto result = test_support::RunGame(args);
  EXPECT_EQ(result.exit_code, c.exitCode) << result.output;
  for (const std::string& line : c.lines) EXPECT_NE(result.output.find(line), std::string::npos) << line;
  // A FIFO a script wrote to is still a FIFO: nothing replaced it.
  if (std::string(c.target) == "fifo") {
    EXPECT_TRUE(fs::is_fifo(target));
  }
}

const std::string kLongWord(5000, 'z');

INSTANTIATE_TEST_SUITE_P(
    Paths, LocalFiles,
    testing::Values(
        // An override that cannot be read is reported and the built-in configuration is used.
        FileCase{"ConfigFifo", "fifo", 0, "", true, 0, {"target: is a FIFO, not a regular file", "ignored"}},
        FileCase{"ConfigTooBig",
                 "big",
                 engine::kConfigFileBytes,
                 "",
                 true,
                 0,
                 {"has 1048577 bytes, more than the 1048576 allowed", "ignored"}},
        FileCase{"ScriptFifo", "fifo", 0, "", false, 2, {"target: is a FIFO, not a regular file"}},
        FileCase{"ScriptTooBig", "big", engine::kScriptFileBytes, "", false, 2, {"more than the 1048576 allowed"}},
        FileCase{"DumpOntoFifo", "fifo", 0, "frames 2\ndump @\n", false, 2,
                 {"run.txt:2: dump failed: ", "target is a FIFO; it is not replaced"}},
        FileCase{"ScreenshotOntoFifo", "fifo", 0, "frames 2\nscreenshot @\n", false, 2,
                 {"run.txt:2: screenshot failed: ", "target is a FIFO; it is not replaced"}},
        FileCase{"DumpOntoDirectory", "dir", 0, "dump @\n", false, 2,
                 {"run.txt:1: dump failed: ", "is a directory; it is not replaced"}},
        FileCase{"NulInAPath", "", 0, "frames 1\ndump @.json\0x\n"s, false, 2,
                 {"run.txt:2: the line holds a NUL byte"}},
        FileCase{"UnknownKeyName", "", 0, "frames 1\nkey zzzz\n", false, 2,
                 {"run.txt:2: 'key': unknown key name 'zzzz'"}},
        // The offending word is shortened in the line.
        FileCase{"LongUnknownWord", "", 0, "frames 1\n" + kLongWord + "\n", false, 2,
                 {"run.txt:2: unknown command 'zzzzzzzz", "... (5000 bytes in all)'"}}),
    [](const testing::TestParamInfo<FileCase>& param) { return param.param.name; });

// The bounded read itself: what a regular file holds, exactly, up to the bound.
TEST(LocalFileRead, ReadsARegularFileUpToItsBound) {
  test_support::TempDir dir;
  const std::string text = std::string("a\0b", 3) + std::string(1000, 'x');
  Write(dir.Path() / "f", text);
  EXPECT_EQ(engine::ReadLocalFile(dir.Path() / "f", text.size()).text, text);
  EXPECT_FALSE(engine::ReadLocalFile(dir.Path() / "f", text.size() - 1).Ok());
  EXPECT_NE(engine::ReadLocalFile(dir.Path() / "none", 10).error.find("cannot be read"), std::string::npos);
}

}  // namespace
