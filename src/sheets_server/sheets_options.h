#pragma once
// The command line of reelhaven-sheets: DIR [--port N].

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace sheets_server {

struct SheetsOptions {
  static constexpr int DEFAULT_PORT = 8765;

  std::filesystem::path Directory;
  int Port = DEFAULT_PORT;  // 0: any free port
};

struct ShowSheetsHelp {};
struct SheetsUsageError {
  std::string Message;
};
using SheetsParseResult = std::variant<SheetsOptions, ShowSheetsHelp, SheetsUsageError>;

// `args` excludes the program name. DIR must be an existing directory.
SheetsParseResult ParseSheetsArguments(const std::vector<std::string>& args);

std::string SheetsUsageText();

}  // namespace sheets_server
