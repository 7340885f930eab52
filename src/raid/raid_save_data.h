#pragma once
// The raid's stored state: the current target, absent until the first start.

#include <optional>
#include <tuple>

#include "core/save_data.h"
#include "raid/raid_target.h"

namespace Tavrix::Raid {

class RaidSaveData : public BaseSaveData<RaidSaveData> {
 public:
  std::optional<RaidTarget> CurrentTarget;

  static constexpr auto Fields() { return std::tuple{engine::Field("CurrentTarget", &RaidSaveData::CurrentTarget)}; }
};

}  // namespace Tavrix::Raid
