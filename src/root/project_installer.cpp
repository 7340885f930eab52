#include "root/project_installer.h"

#include <memory>

#include "ad/ad_manager.h"
#include "analytics/analytics_wrapper.h"
#include "config/config_loader.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "root/game_save_records.h"
#include "core/manager_bindings.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "fortune/wheel_fortune_manager.h"
#include "map/building_positions.h"
#include "map/map_manager.h"
#include "map/slot_spin_counts.h"
#include "map/wrapper_level_analytics.h"
#include "raid/attack_manager.h"
#include "raid/raid_manager.h"
#include "rating/rate_us_manager.h"
#include "views/map/map_level_layouts.h"
#include "scene/prefab_factories.h"
#include "scene/view_list.h"
#include "slot/slot_manager.h"
#include "sound/setting_manager.h"
#include "sound/sounds_manager.h"
#include "time/time_manager.h"
#include "tutor/tutor_manager.h"

namespace Tavrix {

void ProjectInstaller::Install(ManagerBindings& managers, Container& container) {
  // Binding order is start-up order (Initialize) and tick order (Tick).
  managers.Bind<Config::ConfigLoader>();                       //  1
  managers.Bind<EventManager>();                               //  2
  managers.Bind<QueueManager>();                               //  3
  managers.Bind<LockManager>();                                //  4
  managers.Bind<SaveManager>().SetRecords(GameSaveRecords());  //  5
  managers.Bind<TimeUtils::TimeManager>();                     //  6
  // Also the tutorial state the map rules, the ads and the slot engine read.
  managers.Bind<Tutor::TutorManager, ITutorState, Ad::ITutorialState, Slot::ISlotTutorLink>();  //  7
  managers.Bind<Sound::SettingManager>();                                                       //  8
  managers.Bind<EconomyManager>();                                                              //  9
  auto& slot = managers.Bind<Slot::SlotManager, Ad::IEnergyReceiver>();                         // 10 (ticks)
  // Map progression reads the slot engine's spin counters and reports
  // through the analytics wrapper; the rate-us prompt counts its buildings.
  container.BindOwned<ISpinCounts>(std::make_shared<SlotSpinCounts>(slot));
  container.BindOwned<ILevelAnalytics>(
      std::make_shared<WrapperLevelAnalytics>(container.Resolve<Analytics::AnalyticsWrapper>()));
  managers.Bind<MapManager, Slot::ISlotMapLink, IBuildingCountSource>();  // 11
  managers.Bind<Raid::RaidManager>();                                     // 12
  managers.Bind<Raid::AttackManager>();                                   // 13
  managers.Bind<WheelFortune::WheelFortuneManager>();                     // 14 (ticks)
  managers.Bind<RateUs::RateUsManager>();                                 // 15
  // Also the consent question the tutorial waits for.
  managers.Bind<Ad::AdManager, Tutor::IConsentState>();                   // 16
  managers.Bind<Sound::SoundsManager>();                                  // 17

  // Template factories of the views, over the templates of the view list.
  Scene::ListViewContent();
  container.BindOwned<IMapLevelHelperFactory>(std::make_shared<Scene::MapLevelHelperFactory>());
  container.BindOwned<Slot::ISlotMachineVisualFactory>(std::make_shared<Scene::SlotMachineVisualFactory>());
  // Where the level templates put their buildings, for MapManager.GetBuildingPosition.
  Scene::PublishBuildingPositions(
      container.BindOwned<BuildingPositions, IBuildingPositions>(std::make_shared<BuildingPositions>()));
}

}  // namespace Tavrix
