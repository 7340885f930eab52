#pragma once
// A real HTTP server on 127.0.0.1 for tests of network code: cpp-httplib on a
// free port, run in a thread of the test. Register handlers on Server(), then
// Start(). A handler may hold its answer back with WaitUntilReleased() (a
// server that never answers, or answers late); Stop() releases held handlers
// so that the server always shuts down.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace test_support {

class LoopbackHttpServer {
 public:
  enum class Tls {
    Off,
    // https with a freshly made self-signed certificate, which no client
    // that verifies its peer accepts.
    SelfSigned,
  };

  explicit LoopbackHttpServer(Tls tls = Tls::Off);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  httplib::Server& Server() { return *_server; }
  void Start();
  void Stop();

  int Port() const { return _port; }
  // "http://127.0.0.1:<port>" (or https) followed by `path`.
  std::string Url(std::string_view path) const;

  // For handlers: blocks until Release() or Stop(), at most `max_wait`.
  // Returns true when released.
  bool WaitUntilReleased(std::chrono::milliseconds max_wait = std::chrono::seconds(10));
  void Release();
  // Handlers currently blocked in WaitUntilReleased().
  int HeldCount() const { return _held.load(); }

 private:
  std::unique_ptr<httplib::Server> _server;
  std::string _scheme;
  int _port = -1;
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _released_cv;
  bool _released = false;
  std::atomic<int> _held{0};
};

// A loopback port that refuses connections: a TCP socket bound to it that
// never listens, so no other program can take the port meanwhile.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int Port() const { return _port; }
  std::string Url(std::string_view path) const;

 private:
  int _socket = -1;
  int _port = -1;
};

}  // namespace test_support
