/*
 * Answers sheet requests from CSV files in one directory and binds the HTTP server to the loopback
 * address. Route passes the "sheet" parameter to Answer, which checks the name before touching the
 * disk and returns a plain SheetAnswer that Route copies into the response. Attach adds request
 * logging on top, with client text passed through Printable.
 */
#include "sheets_server/sheet_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/base/log.h"

namespace sheets_server {
namespace {

constexpr size_t MAX_SHEET_NAME = 100;
constexpr const char* EXPORT_PATH = R"(/spreadsheets/d/([^/]+)/gviz/tq)";

SheetAnswer Text(int status, std::string body) {
  return SheetAnswer{status, std::string(SheetServer::TEXT_TYPE), std::move(body) + "\n"};
}

}  // namespace

bool IsValidSheetName(std::string_view name) {
  if (name.empty() || name.size() > MAX_SHEET_NAME) return false;
  for (const char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

SheetServer::SheetServer(std::filesystem::path directory) : _directory(std::move(directory)) {}

SheetAnswer SheetServer::Answer(const std::optional<std::string>& sheet) const {
  if (!sheet || sheet->empty()) return Text(400, "Missing sheet parameter");
  if (!IsValidSheetName(*sheet)) {
    return Text(400, "Invalid sheet name: use letters, digits, '_' and '-' only");
  }
  // The ".csv" is added here, so a request for "prices" reads prices.csv, while "prices.csv" was
  // already refused above for its dot.
  const std::filesystem::path file = _directory / (*sheet + ".csv");
  std::error_code error;
  // With the error_code overload a failed lookup does not throw; it counts as no such file and
  // gives 404.
  if (!std::filesystem::is_regular_file(file, error)) return Text(404, "No sheet " + *sheet);
  std::ifstream in(file, std::ios::binary);
  std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that exists but cannot be opened leaves the stream failed without end of file, which
  // gives 500. An empty file is still a 200 with an empty body.
  if (!in && !in.eof()) return Text(500, "Cannot read sheet " + *sheet);
  return SheetAnswer{200, std::string(CSV_TYPE), std::move(body)};
}

// Only binds and listens; the caller still has to start the accept loop with listen_after_bind.
int BindLoopback(httplib::Server& server, int port) {
  // The library listens with a backlog of 5; listening again on the bound
  // socket raises it.
  socket_t bound = INVALID_SOCKET;
  // Setting this callback replaces the library's own, so the default options are applied by hand
  // before the socket is noted.
  server.set_socket_options([&bound](socket_t sock) {
    httplib::default_socket_options(sock);
    bound = sock;
  });
  int result = -1;
  if (port == 0) {
    result = server.bind_to_any_port("127.0.0.1");
  } else if (server.bind_to_port("127.0.0.1", port)) {
    result = port;
  }
  // The callback above refers to the local `bound`, so it must be replaced before this function
  // returns.
  server.set_socket_options(httplib::default_socket_options);
  if (result <= 0 || bound == INVALID_SOCKET) return -1;
  // A failure here only costs the longer queue: the socket is already listening, so the port is
  // still returned.
  if (::listen(bound, LISTEN_BACKLOG) != 0) {
    engine::log::Warning("reelhaven-sheets: cannot raise the listen backlog to {0}", LISTEN_BACKLOG);
  }
  return result;
}

void SheetServer::Attach(httplib::Server& server) const {
  Route(server);
  server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    // The server answers on several threads; the log is written from one
    // at a time.
    static std::mutex log_mutex;
    const std::lock_guard lock(log_mutex);
    const std::string sheet = request.has_param("sheet") ? request.get_param_value("sheet") : std::string();
    engine::log::Info("{0} {1} sheet=\"{2}\" from {3} -> {4} ({5} bytes)", Printable(request.method),
                      Printable(request.path), Printable(sheet), request.remote_addr, response.status,
                      response.body.size());
  });
}

void SheetServer::Route(httplib::Server& server) const {
  // The handler keeps `this`, so the SheetServer must outlive the server's use of the route.
  server.Get(EXPORT_PATH, [this](const httplib::Request& request, httplib::Response& response) {
    std::optional<std::string> sheet;
    // An absent parameter stays nullopt; Answer treats it like an empty one and replies 400.
    if (request.has_param("sheet")) sheet = request.get_param_value("sheet");
    SheetAnswer answer = Answer(sheet);
    response.status = answer.Status;
    // The browser build fetches sheets across origins: any page may read
    // them, as it may read a published online spreadsheet.
    response.set_header("Access-Control-Allow-Origin", "*");
    response.set_content(std::move(answer.Body), answer.ContentType);
  });
}

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // test and the hex output.
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so the log stays unambiguous: a newline becomes \x0A, while a
    // client's literal \x0A becomes \x5Cx0A.
    if (byte < 0x20 || byte >= 0x7F || c == '\\') {
      out += fmt::format("\\x{:02X}", byte);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace sheets_server
