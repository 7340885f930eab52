#pragma once
// The desktop analytics SDK: every event becomes one JSON line
//   {"time":"2026-01-01T00:00:00Z","name":"level_start","parameters":{"level_number":1}}
// (device UTC time of the report, name, parameters in the order given),
// appended to a file, normally analytics.jsonl in the player's data
// directory. Ordinary events are buffered and written when the buffer is
// full, when an urgent event asks for it (SendEventsBuffer) and when the
// SDK goes (at exit). A file that cannot be written is logged once (until a
// write succeeds again) and its events are dropped: the game goes on.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "analytics/i_analytics_sdk.h"

namespace engine {
class IClock;
}  // namespace engine

namespace Tavrix::Analytics {

class DesktopAnalyticsSdk final : public IAnalyticsSdk {
 public:
  static constexpr std::string_view FILE_NAME = "analytics.jsonl";
  static constexpr size_t DEFAULT_BUFFER_LIMIT = 32;

  // `file` empty: no place to write (logged once at the first write). The
  // clock outlives the SDK.
  DesktopAnalyticsSdk(std::filesystem::path file, const engine::IClock& clock,
                      size_t bufferLimit = DEFAULT_BUFFER_LIMIT);
  ~DesktopAnalyticsSdk() override;
  DesktopAnalyticsSdk(const DesktopAnalyticsSdk&) = delete;
  DesktopAnalyticsSdk& operator=(const DesktopAnalyticsSdk&) = delete;

  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  void SendEventsBuffer() override;

  // Lines waiting to be written.
  size_t Buffered() const { return _buffer.size(); }
  const std::filesystem::path& File() const { return _file; }

  // One event's line, without the line break.
  static std::string FormatLine(const std::string& time, std::string_view name, const AnalyticsParameters& parameters);

 private:
  std::filesystem::path _file;
  const engine::IClock& _clock;
  size_t _bufferLimit;
  std::vector<std::string> _buffer;
  bool _failureLogged = false;
};

}  // namespace Tavrix::Analytics
