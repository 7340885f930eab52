#pragma once
// HTTP GET over libcurl's multi interface, driven by Poll() once per frame:
// no threads of our own and no blocking. Only http and https are spoken (on
// redirects too, at most 5 of them); TLS peers and host names are verified;
// a body above the size limit fails the request instead of growing memory.
// A compressed answer is inflated inside Poll(), or, for a request made with
// BodyDecoding::Later, left as it came for DecodedBody() to inflate off the
// frame thread under the same limit.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/content_decoding.h"

namespace engine {

namespace detail {
struct HttpClientCore;
}

class HttpRequest {
 public:
  // Dropping the last reference to a request still in flight cancels its
  // transfer.
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& Url() const { return _url; }
  // True once the transfer has ended, whichever way.
  bool IsDone() const { return _done; }
  // The transfer failed: no connection, timeout, TLS failure, refused URL,
  // body over the limit, cancelled. Error() says which.
  bool HasNetworkError() const { return _networkError; }
  // The server answered with a status of 400 or more.
  bool HasHttpError() const { return _status >= 400; }
  // Readable cause of a failure ("HTTP 404", or libcurl's message); empty
  // after a success.
  const std::string& Error() const { return _error; }
  // The HTTP status of the last response, 0 when none arrived.
  long Status() const { return _status; }
  // The response body as received (also for HTTP errors); empty after a
  // network error. For a BodyDecoding::Later request it is still in
  // ContentEncoding().
  const std::string& Body() const { return _body; }
  // The Content-Encoding the body is still in: empty unless the request was
  // made with BodyDecoding::Later and the server compressed its answer.
  const std::string& ContentEncoding() const { return _contentEncoding; }
  // The body decoded from ContentEncoding() under the client's body limit
  // (a gzip bomb is refused with the same error as a body over the limit).
  // Once IsDone() the request no longer changes, so this may run on any
  // thread.
  DecodedContent DecodedBody() const;

 private:
  friend class HttpClient;
  friend struct detail::HttpClientCore;
  struct Transfer;

  explicit HttpRequest(std::string url);
  void FailAtOnce(std::string error);

  std::string _url;
  bool _done = false;
  bool _networkError = false;
  long _status = 0;
  std::string _error;
  std::string _body;
  std::string _contentEncoding;
  size_t _maxBodyBytes = 0;
  std::unique_ptr<Transfer> _transfer;  // set while in flight
};

// Where a compressed answer is inflated.
enum class BodyDecoding {
  InPoll,  // as it arrives, inside Poll(): for small answers
  Later,   // by HttpRequest::DecodedBody(), where the caller runs it
};

class HttpClient {
 public:
  static constexpr size_t kDefaultMaxBodyBytes = size_t{4} * 1024 * 1024;

  explicit HttpClient(size_t max_body_bytes = kDefaultMaxBodyBytes);
  // Requests still in flight end as done with a network error.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of `url` that fails when it has not completed within
  // `timeout_seconds` (which must be above 0). The request progresses in
  // Poll(); a URL that is malformed or not http/https is done at once with a
  // network error.
  std::shared_ptr<const HttpRequest> Get(std::string url, double timeout_seconds,
                                         BodyDecoding decoding = BodyDecoding::InPoll);

  // Advances every transfer without waiting; call once per frame.
  void Poll();

  // Number of requests in flight.
  size_t ActiveCount() const;

  // Blocks until a transfer has network activity or a transfer's timer is
  // due, at most `max_wait`. For tests and command-line tools that have no
  // frame loop; never call it from a frame.
  void WaitForActivity(std::chrono::milliseconds max_wait);

 private:
  std::unique_ptr<detail::HttpClientCore> _core;
};

}  // namespace engine
