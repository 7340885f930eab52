/*
 * Checks the sheet server on three levels: Answer called directly, export requests sent by a real
 * HTTP client, and raw sockets queued on its listening port. A name passes two gates: a missing or
 * malformed one gets 400, a well-formed one without a file gets 404, and only then is the file's
 * text returned as CSV. The HTTP test repeats this through the attached route and compares the
 * captured log with the requests it sent. The last test leaves the server listening without
 * accepting, so the connections depend on the backlog alone.
 */
#include "sheets_server/sheet_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"

namespace sheets_server {
namespace {

using engine::log::Level;

// The served directory is a child of the temporary one, and secret.csv lies beside it. A name that
// climbed one level up would therefore bring back the word "password", which the tests look for in
// refused answers.
class SheetServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root.Path() / "sheets");
    // A directory named like a sheet file: the name "Folder" is well formed and the path exists,
    // yet the answer must be 404.
    std::filesystem::create_directories(root.Path() / "sheets" / "Folder.csv");
    test_support::WriteFileBytes(root.Path() / "sheets" / "RateUs.csv", "id,Count_Building,Cooldown\n1,10,259200\n");
    test_support::WriteFileBytes(root.Path() / "sheets" / "Map_1.csv", "id,Upgrade_prices\n1,50\n,75\n");
    test_support::WriteFileBytes(root.Path() / "secret.csv", "password\n");
  }

  test_support::TempDir root;
  // Members are built in the order they are declared, so root has to stay above server. The server
  // gets its path before SetUp creates the directory.
  SheetServer server{root.Path() / "sheets"};
};

TEST_F(SheetServerTest, AnswersASheetWithItsFileAndRefusesEverythingElse) {
  struct Case {
    std::optional<std::string> sheet;
    int status;
    std::string body;  // expected body, or empty to skip
  };
  // The explicit length 8 keeps the zero byte and the x after it; without it the string would end
  // at "RateUs" and name a real sheet. The 101 letters are one more than the longest valid name,
  // and "rateus" shows that the case of a name counts.
  const std::vector<Case> cases = {
      {"RateUs", 200, "id,Count_Building,Cooldown\n1,10,259200\n"},
      {"Map_1", 200, "id,Upgrade_prices\n1,50\n,75\n"},
      {"Slots", 404, ""},
      {"rateus", 404, ""},
      {"Folder", 404, ""},
      {std::nullopt, 400, ""},
      {"", 400, ""},
      {"../secret", 400, ""},
      {"..", 400, ""},
      {"sub/RateUs", 400, ""},
      {"RateUs.csv", 400, ""},
      {"/etc/passwd", 400, ""},
      {"Rate Us", 400, ""},
      {std::string("RateUs\0x", 8), 400, ""},
      {std::string(101, 'a'), 400, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet.value_or("<none>"));
    const SheetAnswer answer = server.Answer(c.sheet);
    EXPECT_EQ(answer.Status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(answer.Body, c.body);
      EXPECT_EQ(answer.ContentType, SheetServer::CSV_TYPE);
    } else {
      EXPECT_EQ(answer.Body.find("password"), std::string::npos);
    }
  }
  EXPECT_TRUE(IsValidSheetName("Map_12-b"));
  EXPECT_TRUE(IsValidSheetName(std::string(100, 'a')));
}

TEST_F(SheetServerTest, ServesExportRequestsOverHttpAndLogsEach) {
  engine::log::Capture capture;
  test_support::LoopbackHttpServer http;
  server.Attach(http.Server());
  http.Start();
  httplib::Client client("127.0.0.1", http.Port());

  // The document id and the usp parameter have no part in the choice of the sheet.
  const auto sheet = client.Get("/spreadsheets/d/any-doc/gviz/tq?usp=sharing&tqx=out:csv&sheet=RateUs");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->status, 200);
  EXPECT_EQ(sheet->body, "id,Count_Building,Cooldown\n1,10,259200\n");
  EXPECT_EQ(sheet->get_header_value("Content-Type"), SheetServer::CSV_TYPE);
  // The browser build may read it from a page of another origin.
  EXPECT_EQ(sheet->get_header_value("Access-Control-Allow-Origin"), "*");

  const auto missing = client.Get("/spreadsheets/d/any-doc/gviz/tq?tqx=out:csv&sheet=Ad");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  // A refusal needs the header too, or a browser would hide the 404 from a page of another origin.
  EXPECT_EQ(missing->get_header_value("Access-Control-Allow-Origin"), "*");

  // Percent codes hide the dots, slash or backslash from a check on the raw query: %2E is a dot,
  // %2F a slash, %5C a backslash. The first two both decode to ../secret, hence the count of 2 in
  // the log below.
  for (const char* name : {"..%2Fsecret", "%2E%2E%2Fsecret", "..%5Csecret", "%2Fetc%2Fpasswd"}) {
    SCOPED_TRACE(name);
    const auto traversal = client.Get(std::string("/spreadsheets/d/x/gviz/tq?tqx=out:csv&sheet=") + name);
    ASSERT_TRUE(traversal);
    EXPECT_EQ(traversal->status, 400);
    EXPECT_EQ(traversal->body.find("password"), std::string::npos);
  }
  // The file exists on disk, but only the export path leads to sheets.
  const auto other = client.Get("/sheets/RateUs.csv");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 404);
  http.Stop();

  EXPECT_EQ(capture.Count(Level::Info, "GET /spreadsheets/d/any-doc/gviz/tq sheet=\"RateUs\" from 127.0.0.1 -> 200"),
            1u);
  EXPECT_EQ(capture.Count(Level::Info, "sheet=\"Ad\" from 127.0.0.1 -> 404"), 1u);
  EXPECT_EQ(capture.Count(Level::Info, "sheet=\"../secret\" from 127.0.0.1 -> 400"), 2u);
  EXPECT_EQ(capture.Count(Level::Info, "GET /sheets/RateUs.csv"), 1u);
  // One line a request: RateUs, Ad, the four encoded names and the direct file path make 7.
  EXPECT_EQ(capture.Count(Level::Info, " -> "), 7u);
}

TEST(SheetServerLog, ClientTextIsLoggedOnOneLine) {
  EXPECT_EQ(Printable("Map_1"), "Map_1");
  // The backslash is escaped as well, so a client that sends the four characters \x0A cannot be
  // confused with one that sends a line break.
  EXPECT_EQ(Printable("a\nb\\c\x01\xC3"), "a\\x0Ab\\x5Cc\\x01\\xC3");
}

}  // namespace
}  // namespace sheets_server

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A burst of connections queues while nothing accepts yet: the listening
// socket's backlog holds at least the game's start-up burst, with room.
TEST(SheetServerListen, QueuesABurstOfSixtyFourConnections) {
  httplib::Server server;
  // Port 0 lets the system pick a free port, which the call returns.
  const int port = sheets_server::BindLoopback(server, 0);  // listening, not yet accepting
  ASSERT_GT(port, 0);
  constexpr int kBurst = 64;
  std::vector<int> sockets;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int i = 0; i < kBurst; ++i) {
    // Non-blocking, so connect returns before the handshake ends and the whole burst is started at
    // once; the outcome is read from each socket further down.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(fd, 0);
    connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    sockets.push_back(fd);
  }
  // Established connections become writable at once; refused or dropped
  // handshakes would wait for a retransmission.
  int established = 0;
  for (const int fd : sockets) {
    pollfd entry{fd, POLLOUT, 0};
    int error = -1;
    socklen_t length = sizeof error;
    // A refused connection also ends the poll, so SO_ERROR has to be 0 as well. The wait of 300 ms
    // is shorter than the usual first retransmission after one second, so a dropped handshake is
    // not counted.
    if (poll(&entry, 1, 300) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
      ++established;
    }
    close(fd);
  }
  EXPECT_EQ(established, kBurst);
}

}  // namespace
