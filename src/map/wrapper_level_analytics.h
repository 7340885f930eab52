#pragma once
// The map's level reports through the game's analytics wrapper, which knows
// the event names and parameter keys.

#include "analytics/analytics_wrapper.h"
#include "map/map_collaborators.h"

namespace Tavrix {

class WrapperLevelAnalytics final : public ILevelAnalytics {
 public:
  explicit WrapperLevelAnalytics(Analytics::AnalyticsWrapper& wrapper) : _wrapper(wrapper) {}
  void LevelStart(int32_t level) override { _wrapper.LevelStart(level); }
  void LevelFinish(int32_t level, int32_t time, int32_t gloabalSpinsCount, int32_t mapSpinsCount) override {
    _wrapper.LevelFinish(level, time, gloabalSpinsCount, mapSpinsCount);
  }
  void LevelUpgrade(int32_t level, int32_t progress, int32_t time, int32_t gloabalSpinsCount,
                    int32_t mapSpinsCount) override {
    _wrapper.LevelUpgrade(level, progress, time, gloabalSpinsCount, mapSpinsCount);
  }

 private:
  Analytics::AnalyticsWrapper& _wrapper;
};

}  // namespace Tavrix
