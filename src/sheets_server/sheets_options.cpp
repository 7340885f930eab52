/*
 * Turns the command line into options, a help request or the first usage error found.
 * ParseSheetsArguments reads the arguments from left to right, and checks that the directory
 * exists only after the loop.
 */
#include "sheets_server/sheets_options.h"

#include <charconv>
#include <optional>
#include <system_error>

namespace sheets_server {
namespace {

// The whole text must be a number: "80a" stops before the end, an empty string fails to parse, and
// "-1" and "70000" fall outside the range.
std::optional<int> ReadPort(const std::string& text) {
  int port = -1;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, port);
  if (error != std::errc() || at != end || port < 0 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

SheetsParseResult ParseSheetsArguments(const std::vector<std::string>& args) {
  SheetsOptions options;
  std::optional<std::filesystem::path> directory;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help returns at once, so later arguments are not checked, but an error before it wins.
    if (arg == "--help" || arg == "-h") return ShowSheetsHelp{};
    if (arg == "--port" || arg.starts_with("--port=")) {
      std::string value;
      if (arg == "--port") {
        if (i + 1 >= args.size()) return SheetsUsageError{"--port needs a value"};
        // Takes the next argument whatever it looks like, so "--port --help" is a bad port and not
        // a help request. A repeated --port overrides the earlier one.
        value = args[++i];
      } else {
        value = arg.substr(7);
      }
      const auto port = ReadPort(value);
      if (!port) return SheetsUsageError{"--port takes a number from 0 to 65535, not '" + value + "'"};
      options.Port = *port;
      continue;
    }
    // A lone "-" is not an option and is taken as the directory name.
    if (arg.starts_with("-") && arg != "-") return SheetsUsageError{"unknown option '" + arg + "'"};
    if (directory) return SheetsUsageError{"only one directory may be given"};
    directory = arg;
  }
  if (!directory) return SheetsUsageError{"no sheet directory given"};
  std::error_code error;
  if (!std::filesystem::is_directory(*directory, error)) {
    return SheetsUsageError{"'" + directory->string() + "' is not a directory"};
  }
  options.Directory = *directory;
  return options;
}

// The port 8765 is written out twice in this text, not taken from DEFAULT_PORT, so the two must be
// changed together.
std::string SheetsUsageText() {
  return "Usage: reelhaven-sheets DIR [--port N]\n"
         "\n"
         "Serves the balance sheets DIR/NAME.csv on 127.0.0.1 the way the online\n"
         "spreadsheet exports them: /spreadsheets/d/{id}/gviz/tq?tqx=out:csv&sheet=NAME\n"
         "\n"
         "  --port N   port to listen on (default 8765; 0 picks a free one)\n"
         "  --help     show this text\n"
         "\n"
         "Point the game at it with a --config file holding\n"
         "  {\"SheetsServiceBase\": \"http://127.0.0.1:8765\", \"SheetsDocumentId\": \"local\"}\n";
}

}  // namespace sheets_server
