/*
 * Asks one web service for the time and turns its JSON answer into a checked UTC value. A routine
 * sends the request, waits for it across frames and repeats it after network or HTTP errors; any
 * other answer goes once to HandleAnswer. Each path there ends in exactly one signal, success or
 * failure, which lets the owner of the source decide what to ask next.
 */
#include "time/time_online.h"

#include <memory>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/log_excerpt.h"
#include "engine/data/json_record.h"
#include "engine/net/http_client.h"
#include "engine/time/clock.h"
#include "time/configs.h"

namespace Tavrix::TimeUtils {

TimeOnline::TimeOnline(std::string urlTimeServer, engine::HttpClient& http, engine::Scheduler& scheduler,
                       const engine::IClock& clock)
    : _urlTimeServer(std::move(urlTimeServer)), _http(http), _clock(clock), _routines(scheduler) {}

void TimeOnline::TryUpdateDateTime() {
  // Stopping the old routine first keeps an abandoned request from answering as well, and the
  // zeroed counter gives the new run its full number of attempts.
  _request.Stop();
  _curAttempt = 0;
  _request = _routines.Start(RequestRoutine(this));
}

engine::Routine TimeOnline::RequestRoutine(TimeOnline* self) {
  std::shared_ptr<const engine::HttpRequest> request;
  bool retry = true;
  while (retry) {
    request = self->_http.Get(self->_urlTimeServer, TIMEOUT);
    // A named awaiter: GCC 12 may destroy temporaries of a co_await
    // expression twice, which would drop a reference to the request too many.
    const engine::HttpRequest* pending = request.get();
    engine::Wait::UntilAwaiter done = engine::Wait::Until([pending] { return pending->IsDone(); });
    co_await done;
    if (request->HasNetworkError() || request->HasHttpError()) {
      // Copied out before the request is released, so logging and the listeners do not depend on
      // it.
      const std::string error = request->Error();
      request.reset();
      retry = self->OnNetworkFailure(error);
      if (!retry) self->OnFailTimeUpdate.Invoke();
    } else {
      const std::string body = request->Body();
      request.reset();
      retry = false;
      self->HandleAnswer(body);
    }
  }
}

bool TimeOnline::OnNetworkFailure(const std::string& error) {
  engine::log::Error("TimeOnline: Error download:" + engine::log::Excerpt(error));
  ++_curAttempt;
  // The count is raised first: failures one and two give 1 < 3 and 2 < 3 and retry, the third
  // gives 3 < 3 and ends the run.
  return _curAttempt < COUNT_ATTEMP;
}

void TimeOnline::HandleAnswer(const std::string& body) {
  if (body.empty()) {
    OnFailTimeUpdate.Invoke();
    engine::log::Error("TimeOnline: Result is empty! Server: " + engine::log::Excerpt(_urlTimeServer));
    return;
  }

  std::string parse_error;
  const auto json = engine::json::detail::ParseText(body, parse_error);
  if (!json) {
    OnFailTimeUpdate.Invoke();
    engine::log::Error("TimeOnline: Result is not valid JSON! String result: " + engine::log::Excerpt(body));
    return;
  }
  // Anything but an object with string (or null) members gives no record.
  const auto result = json->is_object() ? engine::json::FromJson<TempTimeServer>(*json)
                                        : engine::json::Result<TempTimeServer>::Failure("not an object");
  if (!result) {
    OnFailTimeUpdate.Invoke();
    engine::log::Error("TimeOnline: Result parse is null! String result: " + engine::log::Excerpt(body));
    return;
  }

  const TempTimeServer& answer = result.Value();
  // An empty `error` string counts as no error, so the time fields are still read.
  if (answer.error && !answer.error->empty()) {
    engine::log::Error("TimeOnline: Error download:" + engine::log::Excerpt(*answer.error));
    OnFailTimeUpdate.Invoke();
    return;
  }

  // Absent, null and empty fields all become an empty text here; utc_datetime wins when both
  // fields are filled.
  std::string text = answer.utc_datetime.value_or("");
  if (text.empty()) text = answer.currentDateTime.value_or("");
  if (text.empty()) {
    OnFailTimeUpdate.Invoke();
    return;
  }

  const auto parsed = engine::DateTime::ParseIso(text, _clock.LocalOffsetMinutes());
  if (!parsed) {
    engine::log::ErrorWithStack("TimeOnline: Format Exception Parse Date. String data: " + engine::log::Excerpt(text));
    OnFailTimeUpdate.Invoke();
    return;
  }
  // One wrong answer must not move the clock for good: a time before the
  // build or far beyond it is refused and never becomes an anchor.
  const engine::DateTime latest = Configs::LatestTrustedTime();
  // Both bounds are themselves accepted; only times strictly outside them are refused.
  if (*parsed < Configs::BuildDate || *parsed > latest) {
    engine::log::ErrorWithStack("TimeOnline: Format Exception Parse Date. String data: " + engine::log::Excerpt(text) +
                                " is outside " + Configs::BuildDate.ToIsoString() + " to " + latest.ToIsoString());
    OnFailTimeUpdate.Invoke();
    return;
  }
  // The value must be stored before the signal, because listeners read it through DateTime() while
  // the signal runs.
  SetDateTime(*parsed);
  OnSuccessTimeUpdate.Invoke();
  _isUpdate = true;
}

}  // namespace Tavrix::TimeUtils
