/*
 * Runs the HTTP client against a loopback server and checks what a caller can see of a request:
 * status, body, error text and the client's count of active requests. The fixture registers one
 * route per behaviour (plain, failing, held, sized, compressed, redirecting) and starts the
 * server; a test then calls Get(), which returns a request handle, and polls the client until that
 * handle is done. Network errors and HTTP errors are kept apart: an HTTP error still comes with a
 * status and a body. The last test sets up its own server, with a self-signed certificate.
 */
#include "engine/net/http_client.h"

#include "support/compressed.h"
#include "support/http_wait.h"
#include "support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using test_support::LoopbackHttpServer;
using test_support::WaitForAll;

constexpr double kTimeout = 5.0;   // per request, for requests that should succeed
constexpr double kMaxWait = 10.0;  // wall-clock bound of every wait in these tests
// The error texts expected below spell this limit out as 4194304 bytes, so a new default would
// break those strings too.
constexpr size_t kLimit = HttpClient::kDefaultMaxBodyBytes;

class HttpClientTest : public ::testing::Test {
 protected:
  // The routes are all in place before Start(), so no request can meet a half-filled table.
  void SetUp() override {
    httplib::Server& s = server.Server();
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    // Answers only once the test releases it (or never, within a timeout).
    s.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      // Blocks the server's handler, not the test, which keeps polling the client meanwhile. A
      // test can wait on HeldCount() to know that a request has got this far.
      server.WaitUntilReleased();
      res.set_content("late", "text/plain");
    });
    s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // The whole body is known here, so the answer carries its length and the client can refuse
      // it before the body arrives.
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    // Streamed without a length, so only the received bytes tell the size.
    s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const size_t total = std::stoul(req.matches[1]);
      res.set_chunked_content_provider("text/plain",
                                       [total, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                                         // For kLimit + 1 = 4194305 bytes this makes 64 full
                                         // pieces of 65536 bytes and a last one of 1 byte. The
                                         // lambda is mutable so that sent carries over from one
                                         // call to the next.
                                         const std::string piece(std::min<size_t>(64 * 1024, total - sent), 'y');
                                         sent += piece.size();
                                         sink.write(piece.data(), piece.size());
                                         // Ends the chunked body; without it the server would go
                                         // on asking for more pieces.
                                         if (sent >= total) sink.done();
                                         return true;
                                       });
    });
    // Compressed ahead, in a type the server does not compress itself.
    s.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Content-Encoding", "gzip");
      res.set_content(test_support::Compressed("hello, sheet"), "application/octet-stream");
    });
    s.Get("/gzip-bomb", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Content-Encoding", "gzip");
      // The zeros shrink to under 10000 bytes, so the transfer itself stays far below the limit
      // and only inflating crosses it.
      res.set_content(test_support::Compressed(std::string(kLimit + 1, '0')), "application/octet-stream");
    });
    s.Get("/to-ok", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    s.Get("/to-file",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    // Redirects to itself, so only the client's cap on redirects, or its timeout, can end the
    // request.
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.Start();
  }

  // Declared before the client: the client closes its connections first.
  LoopbackHttpServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, ReportsStatusBodyAndHttpErrors) {
  struct Case {
    const char* path;
    long status;
    const char* body;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"/ok", 200, "hello", ""},
      {"/missing", 404, "not here", "HTTP 404"},
      {"/broken", 500, "oops", "HTTP 500"},
      {"/to-ok", 200, "hello", ""},  // one redirect, followed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = client.Get(server.Url(c.path), kTimeout);
    // The client has not been polled since Get(), so even a fast loopback answer must not show
    // yet.
    EXPECT_FALSE(request->IsDone());
    // ASSERT, because the getters below are meaningful only for a request that is done.
    ASSERT_TRUE(WaitForAll(client, {request}, kMaxWait));
    EXPECT_FALSE(request->HasNetworkError());
    EXPECT_EQ(request->HasHttpError(), c.status >= 400);
    EXPECT_EQ(request->Status(), c.status);
    EXPECT_EQ(request->Body(), c.body);
    EXPECT_EQ(request->Error(), c.error);
  }
  EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
  // Nothing releases the held route here, so the request's own 0.3 s limit has to end it, well
  // before kMaxWait. No answer arrived, hence a status of 0.
  auto request = client.Get(server.Url("/held"), 0.3);
  ASSERT_TRUE(WaitForAll(client, {request}, kMaxWait));
  EXPECT_TRUE(request->HasNetworkError());
  EXPECT_FALSE(request->HasHttpError());
  EXPECT_EQ(request->Status(), 0);
  EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
  EXPECT_TRUE(request->Body().empty());
}

TEST_F(HttpClientTest, RefusedConnectionGivesCurlsMessage) {
  test_support::RefusingPort refusing;
  auto request = client.Get(refusing.Url("/ok"), kTimeout);
  ASSERT_TRUE(WaitForAll(client, {request}, kMaxWait));
  EXPECT_TRUE(request->HasNetworkError());
  EXPECT_EQ(request->Status(), 0);
  // The first letter is left out so that both "Connect" and "connect" match.
  EXPECT_NE(request->Error().find("onnect"), std::string::npos) << request->Error();
}

// Pins the edge: a body of exactly 4194304 bytes is delivered whole, one byte more fails the
// request, with or without an announced length.
TEST_F(HttpClientTest, BodyAboveLimitFailsTheRequest) {
  struct Case {
    std::string path;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"/sized/" + std::to_string(kLimit), true},
      {"/sized/" + std::to_string(kLimit + 1), false},    // refused on its length
      {"/chunked/" + std::to_string(kLimit + 1), false},  // refused while arriving
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = client.Get(server.Url(c.path), kTimeout);
    ASSERT_TRUE(WaitForAll(client, {request}, kMaxWait));
    EXPECT_EQ(request->HasNetworkError(), !c.fits) << request->Error();
    if (c.fits) {
      EXPECT_EQ(request->Body().size(), kLimit);
    } else {
      // A body over the limit is dropped as a whole, not cut off at the limit.
      EXPECT_TRUE(request->Body().empty());
      EXPECT_NE(request->Error().find("larger than the limit of 4194304 bytes"), std::string::npos) << request->Error();
    }
  }
}

// A compressed answer is inflated in Poll(), or left as it came for
// DecodedBody(); either way under the body limit.
TEST_F(HttpClientTest, CompressedAnswersDecodeInPollOrLater) {
  struct Case {
    const char* path;
    BodyDecoding decoding;
    bool networkError;  // refused inside Poll()
    // Expected ContentEncoding(): empty once Poll() has inflated the body or refused it, "gzip"
    // while the bytes are still compressed.
    std::string encoding;
    std::string decoded;  // DecodedBody().Text, or a part of its error
  };
  const std::vector<Case> cases = {
      {"/gzip", BodyDecoding::InPoll, false, "", "hello, sheet"},
      {"/gzip", BodyDecoding::Later, false, "gzip", "hello, sheet"},
      {"/gzip-bomb", BodyDecoding::InPoll, true, "", ""},
      {"/gzip-bomb", BodyDecoding::Later, false, "gzip", "larger than the limit of 4194304 bytes"},
      // The loopback server gzips a text answer itself when asked to.
      {"/ok", BodyDecoding::Later, false, "gzip", "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.decoding == BodyDecoding::Later ? " later" : " in poll"));
    auto request = client.Get(server.Url(c.path), kTimeout, c.decoding);
    ASSERT_TRUE(WaitForAll(client, {request}, kMaxWait));
    EXPECT_EQ(request->HasNetworkError(), c.networkError) << request->Error();
    EXPECT_EQ(request->ContentEncoding(), c.encoding);
    if (c.networkError) {
      EXPECT_NE(request->Error().find("larger than the limit of 4194304 bytes"), std::string::npos) << request->Error();
      continue;
    }
    const DecodedContent body = request->DecodedBody();
    // Here decoded is the exact text on success and a part of the message on failure, so an
    // outcome of the wrong kind fails the test on either branch. The bomb kept for later arrives
    // without a network error and fails only in DecodedBody().
    if (body.Ok()) {
      EXPECT_EQ(body.Text, c.decoded);
    } else {
      EXPECT_NE(body.Error.find(c.decoded), std::string::npos) << body.Error;
    }
    // Decoded later, the body is still the compressed bytes.
    if (!c.encoding.empty()) {
      EXPECT_LT(request->Body().size(), size_t{10000});
    }
  }
}

// The request started first finishes last, which shows that a waiting transfer does not hold up
// the others.
TEST_F(HttpClientTest, ConcurrentRequestsFinishOutOfOrder) {
  auto late = client.Get(server.Url("/held"), kTimeout);
  auto ok = client.Get(server.Url("/ok"), kTimeout);
  auto missing = client.Get(server.Url("/missing"), kTimeout);
  auto sized = client.Get(server.Url("/sized/100000"), kTimeout);
  // Counted before the first poll, so all four are still active.
  EXPECT_EQ(client.ActiveCount(), 4u);

  ASSERT_TRUE(WaitForAll(client, {ok, missing, sized}, kMaxWait));
  // Certain, not a matter of timing: the handler cannot answer before Release() below.
  EXPECT_FALSE(late->IsDone());
  EXPECT_EQ(ok->Body(), "hello");
  EXPECT_EQ(missing->Status(), 404);
  EXPECT_EQ(sized->Body(), std::string(100000, 'x'));

  server.Release();
  ASSERT_TRUE(WaitForAll(client, {late}, kMaxWait));
  EXPECT_EQ(late->Status(), 200);
  EXPECT_EQ(late->Body(), "late");
  EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, RefusesOtherSchemesAndBadArguments) {
  // Refused before any byte is sent: done at once.
  const std::vector<std::pair<std::string, double>> at_once = {
      {"file:///etc/hostname", kTimeout},
      {"ftp://127.0.0.1/file", kTimeout},
      {"127.0.0.1/ok", kTimeout},  // no scheme: never guessed
      {"", kTimeout},
      {server.Url("/ok"), 0.0},
      {server.Url("/ok"), -1.0},
      {server.Url("/ok"), std::numeric_limits<double>::quiet_NaN()},
  };
  // These handles come back already failed, so no Poll() is needed and none of them counts as
  // active. NaN has its own case because it compares false with everything: a check such as
  // timeout <= 0 would let it through.
  for (const auto& [url, timeout] : at_once) {
    SCOPED_TRACE(url + " timeout " + std::to_string(timeout));
    auto request = client.Get(url, timeout);
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->HasNetworkError());
    EXPECT_FALSE(request->Error().empty());
  }
  EXPECT_EQ(client.ActiveCount(), 0u);

  // Redirects to another scheme, or too many of them, fail the request.
  const std::vector<std::pair<std::string, std::string>> redirects = {
      {"/to-file", "\"file\""},
      {"/loop", "redirects"},
  };
  // Unlike the cases above, the first hop is a valid http request, so the failure shows only while
  // polling. The error for /to-file must name the refused scheme in quotes.
  for (const auto& [path, needle] : redirects) {
    SCOPED_TRACE(path);
    auto request = client.Get(server.Url(path), kTimeout);
    ASSERT_TRUE(WaitForAll(client, {request}, kMaxWait));
    EXPECT_TRUE(request->HasNetworkError());
    EXPECT_TRUE(request->Body().empty());
    EXPECT_NE(request->Error().find(needle), std::string::npos) << request->Error();
  }
}

TEST_F(HttpClientTest, DroppingARequestCancelsItsTransfer) {
  auto request = client.Get(server.Url("/held"), kTimeout);
  // Waits until the handler is running, so that the drop below hits a transfer in progress and not
  // one still to be sent.
  ASSERT_TRUE(test_support::PollUntil(
      client, [&] { return server.HeldCount() == 1; }, kMaxWait));
  // Giving up the handle is the cancellation: the count falls at once, before any further Poll().
  // The Poll() that follows must cope with the transfer being gone.
  request.reset();
  EXPECT_EQ(client.ActiveCount(), 0u);
  client.Poll();

  // The client goes on serving new requests.
  auto next = client.Get(server.Url("/ok"), kTimeout);
  ASSERT_TRUE(WaitForAll(client, {next}, kMaxWait));
  EXPECT_EQ(next->Body(), "hello");
}

TEST_F(HttpClientTest, ClosingTheClientEndsRequestsInFlight) {
  // Held by pointer so that the test can destroy the client while the request handle lives on. The
  // handle must stay readable, and be done with an error, after its client has gone.
  auto owned = std::make_unique<HttpClient>();
  auto request = owned->Get(server.Url("/held"), kTimeout);
  owned->Poll();
  owned.reset();
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->HasNetworkError());
  EXPECT_NE(request->Error().find("cancelled"), std::string::npos) << request->Error();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The route would answer 200 and "hello", so a client that skipped the certificate check would
// fail every expectation here. The refusal comes in the TLS handshake, before any HTTP exchange,
// hence status 0 and an empty body.
TEST(HttpClientTls, RefusesAServerItCannotVerify) {
  test_support::LoopbackHttpServer server(test_support::LoopbackHttpServer::Tls::SelfSigned);
  server.Server().Get("/ok",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
  server.Start();
  HttpClient client;
  auto request = client.Get(server.Url("/ok"), kTimeout);
  ASSERT_TRUE(test_support::WaitForAll(client, {request}, kMaxWait));
  EXPECT_TRUE(request->HasNetworkError());
  EXPECT_EQ(request->Status(), 0);
  EXPECT_TRUE(request->Body().empty());
  EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
}

}  // namespace
}  // namespace engine
