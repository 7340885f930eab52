#pragma once
// A source of the current UTC date-time in the trusted clock's chain. Asked
// with TryUpdateDateTime, it ends by firing exactly one of its callbacks:
// OnSuccessTimeUpdate once DateTime holds the time, or OnFailTimeUpdate when
// it cannot tell.

#include <string_view>

#include "engine/base/signal.h"
#include "engine/time/date_time.h"

namespace Tavrix::TimeUtils {

class BaseGetDateTime {
 public:
  virtual ~BaseGetDateTime() = default;
  BaseGetDateTime(const BaseGetDateTime&) = delete;
  BaseGetDateTime& operator=(const BaseGetDateTime&) = delete;

  // The time found by the last success, UTC; the minimum value before.
  const engine::DateTime& DateTime() const { return _dateTime; }

  engine::Signal<> OnSuccessTimeUpdate;
  engine::Signal<> OnFailTimeUpdate;

  // Starts determining the time; may answer before returning or in a later frame.
  virtual void TryUpdateDateTime() = 0;
  // True for sources whose time comes from outside the device.
  virtual bool IsAuthentically() const { return false; }
  // The class name without namespace: the key of the source's stored anchor.
  virtual std::string_view TypeName() const = 0;

 protected:
  BaseGetDateTime() = default;
  void SetDateTime(const engine::DateTime& value) { _dateTime = value; }

 private:
  engine::DateTime _dateTime;
};

}  // namespace Tavrix::TimeUtils
