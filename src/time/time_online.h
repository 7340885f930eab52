#pragma once
// An online time service. TryUpdateDateTime sends an HTTP GET of the
// service's address through the engine's client and waits for it in a
// routine of the frame loop. A network failure or an HTTP error status is
// logged and retried at once, COUNT_ATTEMP requests in all; an answer is
// used as it stands: a reported `error`, a body that is not a JSON object,
// no time field or a time that does not parse fails the source without a
// retry.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/data/record_fields.h"
#include "engine/time/routine.h"
#include "time/base_get_date_time.h"

namespace engine {
class HttpClient;
class IClock;
}  // namespace engine

namespace Tavrix::TimeUtils {

class TimeOnline final : public BaseGetDateTime {
 public:
  static constexpr int COUNT_ATTEMP = 3;  // requests per TryUpdateDateTime
  static constexpr int TIMEOUT = 3;       // seconds per request

  // The services' JSON answer; every other member is ignored.
  struct TempTimeServer {
    std::optional<std::string> error;            // a failure the service reports
    std::optional<std::string> utc_datetime;     // the time, first service
    std::optional<std::string> currentDateTime;  // the time, second service

    static constexpr auto Fields() {
      return std::tuple{engine::Field("error", &TempTimeServer::error),
                        engine::Field("utc_datetime", &TempTimeServer::utc_datetime),
                        engine::Field("currentDateTime", &TempTimeServer::currentDateTime)};
    }
  };

  // `http`, `scheduler` and `clock` must outlive the source. The clock gives
  // the device's UTC offset for a time text without a zone.
  TimeOnline(std::string urlTimeServer, engine::HttpClient& http, engine::Scheduler& scheduler,
             const engine::IClock& clock);

  // Starts asking the service (a request still running is abandoned first).
  void TryUpdateDateTime() override;
  bool IsAuthentically() const override { return true; }
  std::string_view TypeName() const override { return "TimeOnline"; }

  // True once an answer has given the time.
  bool IsUpdateTime() const { return _isUpdate; }
  const std::string& UrlTimeServer() const { return _urlTimeServer; }
  // Failed network attempts in the current TryUpdateDateTime.
  int CurAttempt() const { return _curAttempt; }

  // Reads the body of an answer: sets the time and fires OnSuccessTimeUpdate,
  // or fires OnFailTimeUpdate (with a line). Public for the fuzz target.
  void HandleAnswer(const std::string& body);

 private:
  static engine::Routine RequestRoutine(TimeOnline* self);
  // Logs a failed request; true when another attempt is due.
  bool OnNetworkFailure(const std::string& error);

  std::string _urlTimeServer;
  engine::HttpClient& _http;
  const engine::IClock& _clock;
  int _curAttempt = 0;
  bool _isUpdate = false;
  engine::RoutineHandle _request;
  engine::RoutineOwner _routines;  // stops the request routine with the source
};

}  // namespace Tavrix::TimeUtils
