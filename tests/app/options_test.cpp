/*
 * Feeds argument lists to ParseCommandLine and checks which alternative of the returned variant
 * comes back: Options, ShowHelp, ShowVersion or UsageError. The cases go through Parse, which
 * builds the argc and argv pair. A good list must fill the matching Options fields, a bad one must
 * give a UsageError with a message.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

ParseResult Parse(std::vector<const char*> args) {
  // Slot 0 holds the program name, so {"--seed", "x"} arrives with a count of 3. Only this
  // function's copy grows: a caller's args[0] is still the flag.
  args.insert(args.begin(), "reelhaven");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ParsesEveryFlag) {
  auto result = Parse({"--data-dir", "/tmp/d", "--config", "c.json", "--assets", "a", "--headless", "--frames", "60",
                       "--fixed-dt", "0.016", "--seed", "7", "--script", "s.txt", "--safe-top", "80", "--window-size", "1000x960"});
  ASSERT_TRUE(std::holds_alternative<Options>(result));
  const auto& o = std::get<Options>(result);
  EXPECT_EQ(o.data_dir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o.config_override, std::filesystem::path("c.json"));
  EXPECT_EQ(o.assets_dir, std::filesystem::path("a"));
  EXPECT_EQ(o.script, std::filesystem::path("s.txt"));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 60);
  EXPECT_DOUBLE_EQ(*o.fixed_dt, 0.016);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.safe_top, 80);
  EXPECT_EQ(o.window_size, (std::pair{1000, 960}));
}

TEST(CommandLine, HelpAndVersion) {
  EXPECT_TRUE(std::holds_alternative<ShowHelp>(Parse({"--help"})));
  EXPECT_TRUE(std::holds_alternative<ShowVersion>(Parse({"--version"})));
  EXPECT_NE(UsageText().find("--headless"), std::string::npos);
}

TEST(CommandLine, RejectsUnknownAndMalformedFlags) {
  // "5x" and "540x960x2" begin with a valid value, so the parser has to check the whole text.
  const std::vector<std::vector<const char*>> bad = {
      {"--frobnicate"},     {"--frames"},          {"--frames", "ten"}, {"--frames", "-1"},
      {"--fixed-dt", "0"},  {"--fixed-dt", "nan"}, {"--seed", "x"},     {"--data-dir"},
      {"--safe-top", "-5"}, {"--frames", "5x"},    {"headless"},
      {"--window-size", "540"}, {"--window-size", "540x"}, {"--window-size", "0x960"}, {"--window-size", "540x960x2"},
      {"--window-size", "99999x960"},
  };
  for (const auto& args : bad) {
    auto result = Parse(args);
    // std::get below throws on another alternative, so a wrongly accepted list must end the test
    // here.
    ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << args[0];
    EXPECT_FALSE(std::get<UsageError>(result).message.empty());
  }
}

}  // namespace
}  // namespace app
