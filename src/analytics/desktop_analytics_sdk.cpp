/*
 * Formats each reported event as a line of JSON at once, holds the lines in memory and appends
 * them to the file as one batch. ReportEvent fills the buffer and SendEventsBuffer empties it,
 * called at the limit, from outside or by the destructor. A failed batch is not put back.
 */
#include "analytics/desktop_analytics_sdk.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/base/log.h"
#include "engine/time/clock.h"

namespace Tavrix::Analytics {

// A limit of 0 is stored as 1, which writes every event as it is reported.
DesktopAnalyticsSdk::DesktopAnalyticsSdk(std::filesystem::path file, const engine::IClock& clock, size_t bufferLimit)
    : _file(std::move(file)), _clock(clock), _bufferLimit(bufferLimit == 0 ? 1 : bufferLimit) {}

DesktopAnalyticsSdk::~DesktopAnalyticsSdk() { SendEventsBuffer(); }

std::string DesktopAnalyticsSdk::FormatLine(const std::string& time, std::string_view name,
                                            const AnalyticsParameters& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Named members, not a structured binding: clang 14 (the browser build's
  // compiler) cannot capture a binding in a lambda.
  for (const auto& parameter : parameters) {
    const std::string& key = parameter.first;
    const AnalyticsValue& value = parameter.second;
    // Values keep their JSON type, so true is written without quotes. If a key occurs twice, the
    // later value replaces the earlier one.
    std::visit([&](const auto& v) { params[key] = v; }, value);
  }
  nlohmann::ordered_json line{{"time", time}, {"name", std::string(name)}, {"parameters", std::move(params)}};
  // Invalid UTF-8 in a caller's text becomes U+FFFD instead of throwing.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void DesktopAnalyticsSdk::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
  // The time is read here, so a line carries the moment of the report even when it is written much
  // later.
  _buffer.push_back(FormatLine(_clock.UtcNow().ToIsoString(), name, parameters));
  if (_buffer.size() >= _bufferLimit) SendEventsBuffer();
}

void DesktopAnalyticsSdk::SendEventsBuffer() {
  if (_buffer.empty()) return;
  // Emptied before the file is opened, so a file that stays unwritable cannot make the buffer
  // grow.
  std::vector<std::string> lines = std::exchange(_buffer, {});
  std::string reason;
  if (_file.empty()) {
    reason = "no data directory";
  } else if (std::FILE* out = std::fopen(_file.c_str(), "ab")) {
    std::string text;
    for (const auto& line : lines) {
      text += line;
      text += '\n';
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Saved now because fclose may overwrite errno.
    const int writeErrno = errno;
    // Buffered output may reach the disk only on closing, so a full fwrite alone does not prove
    // success.
    const bool closed = std::fclose(out) == 0;
    if (written && closed) {
      _failureLogged = false;
      return;
    }
    reason = std::strerror(written ? errno : writeErrno);
  } else {
    reason = std::strerror(errno);
  }
  // Failure, failure, success, failure logs two errors: the first and the last.
  if (_failureLogged) return;
  _failureLogged = true;
  engine::log::Error("Analytics: cannot write {0} ({1}); analytics events are not recorded", _file.string(), reason);
}

}  // namespace Tavrix::Analytics
