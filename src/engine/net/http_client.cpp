/*
 * Carries out HTTP GETs on one libcurl multi handle per client. Get checks its arguments and has
 * Start attach a configured easy handle to the new request; Poll then moves the transfers on,
 * OnBody gathers the bytes in the request, and Complete records the outcome and frees the handle.
 * Callers own the requests while the client holds plain pointers to those in flight, so whichever
 * side is destroyed first detaches the transfer through Release. There is no locking, so a client
 * and its requests in flight belong to one thread.
 */
#include "engine/net/http_client.h"

#include "engine/base/log.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#ifndef REELHAVEN_VERSION
// Fallback for builds that set no version; the User-Agent then ends in "/dev".
#define REELHAVEN_VERSION "dev"
#endif

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kAllowedProtocols = "http,https";

void InitCurlOnce() {
  // The static runs the global set-up once per process, however many clients are made; a failure
  // is logged again for each client.
  static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (result != CURLE_OK) log::Error("HttpClient: libcurl initialisation failed: {}", curl_easy_strerror(result));
}

// The scheme of `url` when libcurl can parse it, else an error text.
std::string CheckUrl(const std::string& url) {
  // The result is empty for an acceptable URL and a refusal text otherwise; the scheme itself is
  // not handed back.
  CURLU* parsed = curl_url();
  if (!parsed) return "Cannot parse URL: out of memory";
  std::string error;
  // With no flags set, libcurl does not guess a scheme, so "example.com/a" is refused as
  // malformed.
  CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
  if (rc != CURLUE_OK) {
    error = fmt::format("Malformed URL: {}", curl_url_strerror(rc));
  } else {
    char* scheme = nullptr;
    rc = curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    const std::string text = rc == CURLUE_OK && scheme ? scheme : "";
    curl_free(scheme);
    if (text != "http" && text != "https") {
      error = fmt::format("Unsupported URL scheme \"{}\": only http and https are allowed", text);
    }
  }
  curl_url_cleanup(parsed);
  return error;
}

// The Content-Encoding header of the last response, its values joined as
// one list when it came more than once.
std::string ContentEncodingOf(CURL* easy) {
  std::string encoding;
  curl_header* header = nullptr;
  for (size_t index = 0;
       curl_easy_header(easy, "Content-Encoding", index, CURLH_HEADER, -1, &header) == CURLHE_OK; ++index) {
    // Two headers holding "deflate" and "gzip" become "deflate, gzip", the list form that
    // DecodeContent splits at its commas.
    if (!encoding.empty()) encoding += ", ";
    encoding += header->value;
    if (index + 1 >= header->amount) break;
  }
  return encoding;
}

}  // namespace

struct HttpRequest::Transfer {
  CURL* easy = nullptr;
  // Lets ~HttpRequest reach the core. It cannot dangle, because ~HttpClient releases the active
  // requests before the core goes.
  detail::HttpClientCore* owner = nullptr;
  size_t max_body_bytes = 0;
  bool body_too_large = false;
  bool decode_later = false;  // the body is kept in its content encoding
  // libcurl writes here while the easy handle lives, so the buffer must outlive the handle and
  // stay at one address; the heap-allocated Transfer gives both.
  std::array<char, CURL_ERROR_SIZE> error_buffer{};
};

namespace detail {

struct HttpClientCore {
  CURLM* multi = nullptr;
  size_t max_body_bytes = 0;
  // Not owning: a request takes itself out through Release, at the latest in its destructor.
  std::unordered_set<HttpRequest*> active;

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    HttpRequest::Transfer& transfer = *request->_transfer;
    const size_t bytes = size * count;
    // Tested before appending, so the body never passes the limit: with a limit of 100 and 90
    // bytes held, a chunk of 20 is refused and 90 remain.
    if (request->_body.size() + bytes > transfer.max_body_bytes) {
      transfer.body_too_large = true;
      return 0;  // any other count than `bytes` aborts the transfer
    }
    request->_body.append(data, bytes);
    return bytes;
  }

  // Detaches and frees the transfer of an in-flight request.
  void Release(HttpRequest& request) {
    if (!request._transfer) return;
    // The order matters: the handle leaves the multi handle, is then freed, and only after that
    // does the Transfer with its error buffer go.
    curl_multi_remove_handle(multi, request._transfer->easy);
    curl_easy_cleanup(request._transfer->easy);
    request._transfer.reset();
    active.erase(&request);
  }

  void Complete(HttpRequest& request, CURLcode result) {
    HttpRequest::Transfer& transfer = *request._transfer;
    long status = 0;
    // Read for failed transfers too, so a timeout halfway through a body can leave status 200
    // beside a network error.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    request._status = status;
    if (result != CURLE_OK) {
      request._networkError = true;
      request._body.clear();
      request._body.shrink_to_fit();
      // An abort by OnBody reaches here as a plain write error, hence the flag; the other code
      // means the server announced a size over the limit.
      if (transfer.body_too_large || result == CURLE_FILESIZE_EXCEEDED) {
        request._error = BodyLimitText(transfer.max_body_bytes);
      } else if (transfer.error_buffer[0] != '\0') {
        request._error = transfer.error_buffer.data();
      } else {
        request._error = curl_easy_strerror(result);
      }
    } else {
      // The headers belong to the easy handle, so they must be read before Release frees it.
      if (transfer.decode_later) request._contentEncoding = ContentEncodingOf(transfer.easy);
      if (status >= 400) request._error = fmt::format("HTTP {}", status);
    }
    request._done = true;
    Release(request);
  }

  // Configures a transfer for `request`; false (with the error set) when
  // libcurl refuses an option.
  bool Start(HttpRequest& request, double timeout_seconds, BodyDecoding decoding) {
    auto transfer = std::make_unique<HttpRequest::Transfer>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
      request.FailAtOnce("Cannot create a transfer");
      return false;
    }
    transfer->owner = this;
    transfer->max_body_bytes = max_body_bytes;
    transfer->decode_later = decoding == BodyDecoding::Later;
    request._maxBodyBytes = max_body_bytes;
    CURL* easy = transfer->easy;
    // libcurl takes 0 as no timeout at all, so a tiny value is raised to 1 ms: 0.0004 s rounds to
    // 0 and becomes 1.
    const long timeout_ms = std::max(1L, std::lround(timeout_seconds * 1000.0));
    const auto limit = static_cast<curl_off_t>(max_body_bytes);
    CURLcode rc = CURLE_OK;
    // The first refused option stops the later ones from being set, so one test after the list
    // covers them all.
    auto set = [&](CURLoption option, auto value) {
      if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_ERRORBUFFER, transfer->error_buffer.data());
    set(CURLOPT_URL, request._url.c_str());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_TIMEOUT_MS, timeout_ms);
    set(CURLOPT_NOSIGNAL, 1L);
    // Cleaning up a transfer whose host lookup still runs must not wait for
    // the resolver thread: closing the client (quitting) never waits for the
    // network.
    set(CURLOPT_QUICK_EXIT, 1L);
    if (transfer->decode_later) {
      // Asks for what DecodedBody() reads and leaves the bytes as they come.
      set(CURLOPT_ACCEPT_ENCODING, kDecodableEncodings);
      set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    } else {
      set(CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl can decode
    }
    set(CURLOPT_MAXFILESIZE_LARGE, limit);
    set(CURLOPT_USERAGENT, "Reelhaven/" REELHAVEN_VERSION);
    set(CURLOPT_WRITEFUNCTION, &HttpClientCore::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&request));
    set(CURLOPT_PRIVATE, static_cast<void*>(&request));
    if (rc != CURLE_OK) {
      const std::string text = curl_easy_strerror(rc);
      curl_easy_cleanup(easy);
      request.FailAtOnce("Cannot configure the transfer: " + text);
      return false;
    }
    const CURLMcode added = curl_multi_add_handle(multi, easy);
    if (added != CURLM_OK) {
      curl_easy_cleanup(easy);
      request.FailAtOnce(std::string("Cannot start the transfer: ") + curl_multi_strerror(added));
      return false;
    }
    // Handed over only once the multi handle has accepted the transfer; the failure paths above
    // free the easy handle themselves, and the request's destructor then finds nothing to release.
    request._transfer = std::move(transfer);
    active.insert(&request);
    return true;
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
  InitCurlOnce();
  _core->multi = curl_multi_init();
  _core->max_body_bytes = max_body_bytes;
  if (!_core->multi) log::Error("HttpClient: cannot create a libcurl multi handle; every request will fail");
}

HttpClient::~HttpClient() {
  // A copy, because Release erases from the active set and would invalidate an iterator over it.
  const std::vector<HttpRequest*> in_flight(_core->active.begin(), _core->active.end());
  for (HttpRequest* request : in_flight) {
    _core->Release(*request);
    request->FailAtOnce("Request cancelled: the HTTP client was closed");
  }
  if (_core->multi) curl_multi_cleanup(_core->multi);
}

DecodedContent HttpRequest::DecodedBody() const { return DecodeContent(_contentEncoding, _body, _maxBodyBytes); }

std::shared_ptr<const HttpRequest> HttpClient::Get(std::string url, double timeout_seconds, BodyDecoding decoding) {
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
  // NaN compares false with 0, so the finite test is what catches it. This and the other refusals
  // return a finished request, never a null pointer.
  if (!std::isfinite(timeout_seconds) || timeout_seconds <= 0) {
    request->FailAtOnce(fmt::format("Invalid timeout of {} seconds", timeout_seconds));
  } else if (!_core->multi) {
    request->FailAtOnce("HTTP client unavailable");
  } else if (std::string error = CheckUrl(request->_url); !error.empty()) {
    request->FailAtOnce(std::move(error));
  } else {
    _core->Start(*request, timeout_seconds, decoding);
  }
  return request;
}

void HttpClient::Poll() {
  if (!_core->multi || _core->active.empty()) return;
  int running = 0;
  const CURLMcode rc = curl_multi_perform(_core->multi, &running);
  if (rc != CURLM_OK) log::Error("HttpClient: transfer step failed: {}", curl_multi_strerror(rc));
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(_core->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* request = nullptr;
    // The pointer Start stored as CURLOPT_PRIVATE leads from the handle back to its request.
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    // Complete removes the handle, after which the message may no longer be read; its result is
    // passed by value beforehand.
    _core->Complete(*static_cast<HttpRequest*>(request), message->data.result);
  }
}

size_t HttpClient::ActiveCount() const { return _core->active.size(); }

void HttpClient::WaitForActivity(std::chrono::milliseconds max_wait) {
  if (!_core->multi || _core->active.empty()) return;
  // This only waits; a loop without frames must still call Poll to move the transfers on and
  // finish them.
  curl_multi_poll(_core->multi, nullptr, 0, static_cast<int>(max_wait.count()), nullptr);
}

}  // namespace engine
