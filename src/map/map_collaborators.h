#pragma once
// What map progression needs of the slot engine, the tutorial and the
// analytics service, as small interfaces: the slot engine's spin counters and
// the three level reports (the composition root binds adapters over the
// SlotManager and the AnalyticsWrapper), and whether the tutorial runs (rival
// villages stand on the second map then; the tutorial manager is bound under
// it). Tests bind recording stand-ins.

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
