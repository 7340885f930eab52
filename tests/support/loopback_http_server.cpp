#include "support/loopback_http_server.h"

#include "support/self_signed_certificate.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace test_support {

LoopbackHttpServer::LoopbackHttpServer(Tls tls) {
  if (tls == Tls::SelfSigned) {
    const SelfSignedCertificate certificate("127.0.0.1");
    // The server takes its own references to the certificate and key.
    _server = std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key());
    _scheme = "https";
  } else {
    _server = std::make_unique<httplib::Server>();
    _scheme = "http";
  }
  if (!_server->is_valid()) throw std::runtime_error("LoopbackHttpServer: server setup failed");
  // One request per connection: the server closes each connection after its
  // answer, so Stop() never waits for an idle keep-alive connection to time
  // out (a second per test that used the server).
  _server->set_keep_alive_max_count(1);
  _port = _server->bind_to_any_port("127.0.0.1");
  if (_port <= 0) throw std::runtime_error("LoopbackHttpServer: cannot bind a port on 127.0.0.1");
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

void LoopbackHttpServer::Start() {
  // The socket already listens after bind_to_any_port, so clients may
  // connect at once; this thread accepts and answers.
  _thread = std::thread([this] { _server->listen_after_bind(); });
  // stop() does nothing until the accept loop runs, so wait for it here;
  // otherwise a test that ends at once could never stop the server.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!_server->is_running()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("LoopbackHttpServer: did not start");
    std::this_thread::yield();
  }
}

void LoopbackHttpServer::Stop() {
  Release();
  _server->stop();
  if (_thread.joinable()) _thread.join();
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return _scheme + "://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

bool LoopbackHttpServer::WaitUntilReleased(std::chrono::milliseconds max_wait) {
  std::unique_lock lock(_mutex);
  ++_held;
  const bool released = _released_cv.wait_for(lock, max_wait, [this] { return _released; });
  --_held;
  return released;
}

void LoopbackHttpServer::Release() {
  {
    std::lock_guard lock(_mutex);
    _released = true;
  }
  _released_cv.notify_all();
}

RefusingPort::RefusingPort() {
  _socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("RefusingPort: cannot bind a port on 127.0.0.1");
  }
  _port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
  if (_socket >= 0) ::close(_socket);
}

std::string RefusingPort::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

}  // namespace test_support
