#pragma once
// The local sheet server: answers the spreadsheet service's CSV export
// requests, /spreadsheets/d/{id}/gviz/tq?...&sheet=NAME, with the file
// DIR/NAME.csv, so the game can load balance sheets edited on this machine.
// Any document id is accepted. A sheet name may hold only letters, digits,
// '_' and '-', so no request reaches a file outside DIR.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace sheets_server {

struct SheetAnswer {
  int Status = 200;
  std::string ContentType;
  std::string Body;
};

// Letters, digits, '_' and '-' only; at least one, at most 100.
bool IsValidSheetName(std::string_view name);

class SheetServer {
 public:
  static constexpr std::string_view CSV_TYPE = "text/csv; charset=utf-8";
  static constexpr std::string_view TEXT_TYPE = "text/plain; charset=utf-8";

  explicit SheetServer(std::filesystem::path directory);

  const std::filesystem::path& Directory() const { return _directory; }

  // The answer to a sheet request whose "sheet" parameter is `sheet`
  // (nothing when the request has none): 200 with the file, 400 for a
  // missing or invalid name, 404 when DIR has no such sheet, 500 when the
  // file cannot be read.
  SheetAnswer Answer(const std::optional<std::string>& sheet) const;

  // Route, and a log line for every request the server gets, whatever its
  // path (the log is written from the server's threads).
  void Attach(httplib::Server& server) const;
  // Routes the export requests to Answer.
  void Route(httplib::Server& server) const;

 private:
  std::filesystem::path _directory;
};

// Binds `server` to 127.0.0.1:`port` (0: a free port) and listens with a
// backlog of LISTEN_BACKLOG, so that a burst of connections (the game opens
// about a dozen sheet requests at once) queues instead of waiting for a
// retransmitted handshake. Returns the port, or -1 when it cannot bind.
inline constexpr int LISTEN_BACKLOG = 128;
int BindLoopback(httplib::Server& server, int port);

// `text` with control characters and non-ASCII bytes written as \xNN, for log
// lines about what a client sent.
std::string Printable(std::string_view text);

}  // namespace sheets_server
