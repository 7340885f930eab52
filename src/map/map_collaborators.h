#pragma once
// What the map and raid rules need of the slot engine, the tutorial and the
// analytics service, as small interfaces: the slot engine's spin counters
// (for the level reports), whether the tutorial runs (rival villages start on
// the second map then) and the three level reports. The composition root binds
// the real services under these interfaces; when one is not bound, the
// counters read 0, the tutorial reads inactive and no report is made.

#include <cstdint>

namespace Tavrix {

class ISpinCounts {
 public:
  virtual ~ISpinCounts() = default;
  // Spins since the first run.
  virtual int32_t GlobalSpinsCount() const = 0;
  // Spins since the current map was reached.
  virtual int32_t MapSpinsCount() const = 0;
};

class ITutorState {
 public:
  virtual ~ITutorState() = default;
  virtual bool IsActive() const = 0;
};

// The analytics reports of map progression: "level_start", "level_finish" and
// "level_upgrade", every argument a whole number (times in seconds).
class ILevelAnalytics {
 public:
  virtual ~ILevelAnalytics() = default;
  virtual void LevelStart(int32_t level) = 0;
  virtual void LevelFinish(int32_t level, int32_t time, int32_t gloabalSpinsCount, int32_t mapSpinsCount) = 0;
  virtual void LevelUpgrade(int32_t level, int32_t progress, int32_t time, int32_t gloabalSpinsCount,
                            int32_t mapSpinsCount) = 0;
};

}  // namespace Tavrix
