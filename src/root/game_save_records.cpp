/*
 * Builds the save manager's table of record types in two groups: the first holds game progress
 * such as economy, slot and map, the second the local set with the rate-us decision. Reordering
 * entries changes the order of writing.
 */
#include "root/game_save_records.h"

#include "economy/economy_save_data.h"
#include "fortune/wheel_fortune_save_data.h"
#include "map/map_save_data.h"
#include "raid/raid_save_data.h"
#include "rating/rate_us_save_data.h"
#include "slot/slot_save_data.h"
#include "sound/setting_save_date.h"
#include "time/date_time_save_data.h"
#include "tutor/tutor_save_data.h"

namespace Tavrix {

SaveManager::Records GameSaveRecords() {
  using R = SaveManager::RecordType;
  return {{R::Of<TimeUtils::DateTimeSaveData>(), R::Of<EconomySaveData>(), R::Of<Slot::SlotSaveData>(),
           R::Of<MapSaveData>(), R::Of<WheelFortune::WheelFortuneSaveData>(), R::Of<Tutor::TutorSaveData>(),
           R::Of<Raid::RaidSaveData>()},
          {R::Of<RateUs::RateUsSaveData>(), R::Of<Sound::SettingSaveDate>()}};
}

}  // namespace Tavrix
