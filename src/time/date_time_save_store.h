#pragma once
// What the trusted clock asks of the save store: its live record and an
// immediate write of everything.

#include "time/date_time_save_data.h"

namespace Tavrix::TimeUtils {

class IDateTimeSaveStore {
 public:
  virtual ~IDateTimeSaveStore() = default;
  // The live record (owned by the store), or null when it is not registered.
  virtual DateTimeSaveData* GetDateTimeSaveData() = 0;
  virtual void ForceSave() = 0;
};

}  // namespace Tavrix::TimeUtils
