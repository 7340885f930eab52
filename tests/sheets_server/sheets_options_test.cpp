/*
 * Runs the server's argument parser over a table of command lines and checks which of its three
 * results comes back: options, a request for help or a usage error. A real temporary directory is
 * used, because a path that does not exist is itself a usage error.
 */
#include "sheets_server/sheets_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace sheets_server {
namespace {

TEST(SheetsOptions, ReadsTheDirectoryAndPortAndRejectsBadFlags) {
  const test_support::TempDir dir;
  const std::string d = dir.Path().string();
  struct Case {
    std::vector<std::string> args;
    // The special codes are negative, so they cannot clash with a port; 0 is a valid port here.
    int port;  // -1: a usage error, -2: help
  };
  // The directory may stand before or after the flags, and the port may follow a space or an
  // equals sign. Help needs no directory. The port must be a whole number up to 65535, so 65536
  // and "80x" both fail.
  const std::vector<Case> cases = {
      {{d}, SheetsOptions::DEFAULT_PORT},
      {{d, "--port", "9000"}, 9000},
      {{"--port", "0", d}, 0},
      {{d, "--port=65535"}, 65535},
      {{"--help"}, -2},
      {{d, "-h"}, -2},
      {{}, -1},
      {{d, "--port"}, -1},
      {{d, "--port", "65536"}, -1},
      {{d, "--port", "-1"}, -1},
      {{d, "--port", "80x"}, -1},
      {{d, "--port="}, -1},
      {{d, "--verbose"}, -1},
      {{d, d}, -1},
      {{(dir.Path() / "missing").string()}, -1},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const SheetsParseResult result = ParseSheetsArguments(c.args);
    if (c.port == -1) {
      // Asserted, since std::get throws when the variant holds another type.
      ASSERT_TRUE(std::holds_alternative<SheetsUsageError>(result));
      EXPECT_FALSE(std::get<SheetsUsageError>(result).Message.empty());
    } else if (c.port == -2) {
      EXPECT_TRUE(std::holds_alternative<ShowSheetsHelp>(result));
    } else {
      ASSERT_TRUE(std::holds_alternative<SheetsOptions>(result));
      EXPECT_EQ(std::get<SheetsOptions>(result).Port, c.port);
      EXPECT_EQ(std::get<SheetsOptions>(result).Directory, dir.Path());
    }
  }
  EXPECT_NE(SheetsUsageText().find("reelhaven-sheets DIR [--port N]"), std::string::npos);
}

}  // namespace
}  // namespace sheets_server
