// reelhaven-sheets: serves balance sheets from a local directory on
// 127.0.0.1, for trying sheet changes without the online spreadsheet.

#include <httplib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "sheets_server/sheet_server.h"
#include "sheets_server/sheets_options.h"

// Exit codes: 0 after help or a normal stop, 2 for wrong arguments, 1 when the port cannot be
// bound or the server fails.
int main(int argc, char** argv) {
  using namespace sheets_server;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const SheetsParseResult parsed = ParseSheetsArguments(args);
  if (std::holds_alternative<ShowSheetsHelp>(parsed)) {
    std::fputs(SheetsUsageText().c_str(), stdout);
    return 0;
  }
  if (const auto* error = std::get_if<SheetsUsageError>(&parsed)) {
    std::fprintf(stderr, "reelhaven-sheets: %s\n\n%s", error->Message.c_str(), SheetsUsageText().c_str());
    return 2;
  }
  const SheetsOptions& options = std::get<SheetsOptions>(parsed);

  // Declared before `server` and so destroyed after it: the route handler keeps a pointer to this
  // object.
  const SheetServer sheets(options.Directory);
  httplib::Server server;
  sheets.Attach(server);
  // Binding is separate from listening so that the real port is known for the log line; with
  // option 0 the system picks it.
  const int port = BindLoopback(server, options.Port);
  if (port <= 0) {
    engine::log::Error("reelhaven-sheets: cannot listen on 127.0.0.1:{0}", options.Port);
    return 1;
  }
  engine::log::Info("Serving sheets from {0} on http://127.0.0.1:{1}", options.Directory.string(), port);
  // Blocks here and serves requests until the server stops.
  if (!server.listen_after_bind()) {
    engine::log::Error("reelhaven-sheets: the server stopped with an error");
    return 1;
  }
  return 0;
}
