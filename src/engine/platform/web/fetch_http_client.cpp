// engine::HttpClient in the browser build: the browser's fetch through
// emscripten_fetch, in place of libcurl (engine/net/http_client.cpp). The
// browser runs each transfer and calls back between frames; Poll() hands the
// results to the requests, so a request still changes only inside Poll(), as
// on the desktop. A server that sends no cross-origin permission fails like
// an unreachable one (status 0), and the game goes on without it.

#if defined(__EMSCRIPTEN__)

#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/base/log.h"
#include "engine/net/http_client.h"

namespace engine {
namespace {

// Only absolute http and https addresses with a host, as on the desktop.
std::string CheckUrl(const std::string& url) {
  const size_t colon = url.find("://");
  std::string scheme = url.substr(0, colon == std::string::npos ? 0 : colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (colon == std::string::npos) return "Malformed URL: no scheme";
  if (scheme != "http" && scheme != "https")
    return fmt::format("Unsupported URL scheme \"{}\": only http and https are allowed", scheme);
  const size_t host = colon + 3;
  if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#') return "Malformed URL: no host";
  return {};
}

}  // namespace

struct HttpRequest::Transfer {
  emscripten_fetch_t* fetch = nullptr;
  detail::HttpClientCore* owner = nullptr;
  bool finished = false;  // set by the browser's callback, handled in Poll()
  bool succeeded = false;
};

namespace detail {

struct HttpClientCore {
  size_t max_body_bytes = 0;
  std::unordered_set<HttpRequest*> active;

  static void OnEnd(emscripten_fetch_t* fetch, bool succeeded) {
    auto* transfer = static_cast<HttpRequest::Transfer*>(fetch->userData);
    if (transfer == nullptr) return;  // released: the request is gone
    transfer->finished = true;
    transfer->succeeded = succeeded;
  }
  static void OnSuccess(emscripten_fetch_t* fetch) { OnEnd(fetch, true); }
  static void OnError(emscripten_fetch_t* fetch) { OnEnd(fetch, false); }

  void Release(HttpRequest& request) {
    if (!request._transfer) return;
    request._transfer->fetch->userData = nullptr;
    emscripten_fetch_close(request._transfer->fetch);  // aborts a transfer in flight
    request._transfer.reset();
    active.erase(&request);
  }

  void Complete(HttpRequest& request) {
    const emscripten_fetch_t& fetch = *request._transfer->fetch;
    request._status = fetch.status;
    if (fetch.status == 0) {
      request._networkError = true;
      request._error = fmt::format("No response from {} (offline, unreachable, timed out, or no cross-origin "
                                   "permission from the server)",
                                   request._url);
    } else if (fetch.numBytes > max_body_bytes) {
      request._networkError = true;
      request._error = BodyLimitText(max_body_bytes);
    } else {
      request._body.assign(fetch.data, static_cast<size_t>(fetch.numBytes));
      if (fetch.status >= 400) request._error = fmt::format("HTTP {}", fetch.status);
    }
    request._done = true;
    Release(request);
  }

  void Start(HttpRequest& request, double timeout_seconds) {
    auto transfer = std::make_unique<HttpRequest::Transfer>();
    transfer->owner = this;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1L, std::lround(timeout_seconds * 1000.0)));
    attr.onsuccess = &HttpClientCore::OnSuccess;
    attr.onerror = &HttpClientCore::OnError;
    attr.userData = transfer.get();
    transfer->fetch = emscripten_fetch(&attr, request._url.c_str());
    if (transfer->fetch == nullptr) {
      request.FailAtOnce("Cannot start the transfer");
      return;
    }
    request._transfer = std::move(transfer);
    active.insert(&request);
  }
};

}  // namespace detail

HttpRequest::HttpRequest(std::string url) : _url(std::move(url)) {}

HttpRequest::~HttpRequest() {
  if (_transfer) _transfer->owner->Release(*this);
}

void HttpRequest::FailAtOnce(std::string error) {
  _done = true;
  _networkError = true;
  _error = std::move(error);
}

HttpClient::HttpClient(size_t max_body_bytes) : _core(std::make_unique<detail::HttpClientCore>()) {
  _core->max_body_bytes = max_body_bytes;
}

HttpClient::~HttpClient() {
  const std::vector<HttpRequest*> in_flight(_core->active.begin(), _core->active.end());
  for (HttpRequest* request : in_flight) {
    _core->Release(*request);
    request->FailAtOnce("Request cancelled: the HTTP client was closed");
  }
}

// The browser hands over bodies decoded already: ContentEncoding() is
// always empty.
DecodedContent HttpRequest::DecodedBody() const { return {_body, {}}; }

std::shared_ptr<const HttpRequest> HttpClient::Get(std::string url, double timeout_seconds, BodyDecoding) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
  if (!std::isfinite(timeout_seconds) || timeout_seconds <= 0) {
    request->FailAtOnce(fmt::format("Invalid timeout of {} seconds", timeout_seconds));
  } else if (std::string error = CheckUrl(request->_url); !error.empty()) {
    request->FailAtOnce(std::move(error));
  } else {
    _core->Start(*request, timeout_seconds);
  }
  return request;
}

void HttpClient::Poll() {
  std::vector<HttpRequest*> finished;
  for (HttpRequest* request : _core->active)
    if (request->_transfer->finished) finished.push_back(request);
  for (HttpRequest* request : finished) _core->Complete(*request);
}

size_t HttpClient::ActiveCount() const { return _core->active.size(); }

// The browser cannot be waited on: its callbacks come between frames.
void HttpClient::WaitForActivity(std::chrono::milliseconds) {}

}  // namespace engine

#endif  // __EMSCRIPTEN__
