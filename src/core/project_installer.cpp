/*
 * Lists the game's managers for the binding table; the sequence of the calls is what matters, as
 * later start-up and ticking follow it. GameRoot calls this after binding the platform services,
 * then has the table inject, initialize and tick the managers in separate passes.
 */
#include "core/project_installer.h"

#include "ad/ad_manager.h"
#include "config/config_loader.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/manager_bindings.h"
#include "core/queue_manager.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "fortune/wheel_fortune_manager.h"
#include "rating/rate_us_manager.h"
#include "sound/setting_manager.h"
#include "sound/sounds_manager.h"
#include "time/time_manager.h"

namespace Tavrix {

void ProjectInstaller::Install(ManagerBindings& managers, Container& container) {
  // Binding order is start-up order (Initialize) and tick order (Tick).
  managers.Bind<Config::ConfigLoader>();  //  1
  managers.Bind<EventManager>();  //  2
  // QueueManager resolves LockManager in its Inject although that is bound one line later. This
  // works because injection waits until every Bind here has run.
  managers.Bind<QueueManager>();  //  3
  managers.Bind<LockManager>();   //  4
  managers.Bind<SaveManager>();  //  5
  managers.Bind<TimeUtils::TimeManager>();  //  6
  //  7 TutorManager         managers.Bind<TutorManager>();
  managers.Bind<Sound::SettingManager>();  //  8
  // The trailing numbers are places in the full order, not a count of calls: after this 9 the next
  // live call is 14, since 10 to 13 are commented out.
  managers.Bind<EconomyManager>();  //  9
  // 10 SlotManager          managers.Bind<SlotManager>();           (ticks)
  // 11 MapManager           managers.Bind<MapManager>();
  // 12 RaidManager          managers.Bind<RaidManager>();
  // 13 AttackManager        managers.Bind<AttackManager>();
  managers.Bind<WheelFortune::WheelFortuneManager>();  // 14 (ticks)
  managers.Bind<RateUs::RateUsManager>();  // 15
  managers.Bind<Ad::AdManager>();  // 16
  managers.Bind<Sound::SoundsManager>();  // 17

  // View factories, each holding the container:
  //   container.BindOwned<IMapLevelHelperFactory>(std::make_shared<MapLevelFactory>(container));
  //   container.BindOwned<Slot::ISlotMachineVisualFactory>(std::make_shared<SlotMachineVisualFactory>(container));
  (void)container;
}

}  // namespace Tavrix
