/*
 * Reveals one mark for each used dig and clears the marks when a raid or an attack starts, driven
 * by events alone. Inject must run before OnInject, which subscribes through the bindings made
 * there.
 */
#include "views/raid/raid_trys_count_helper.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/scene/node.h"
#include "events/raid_events.h"
#include "raid/raid_manager.h"

namespace Tavrix::Raid {

void RaidTrysCountHelper::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _raidManager = &container.Resolve<RaidManager>();
}

void RaidTrysCountHelper::OnInject() {
  _subs.Subscribe<Events::RaidRewardAppliedEvent>(this, &RaidTrysCountHelper::ShowUsed);
  _subs.Subscribe<Events::StartRaidEvent>(this, &RaidTrysCountHelper::HideAll);
  _subs.Subscribe<Events::StartAttackEvent>(this, &RaidTrysCountHelper::HideAll);
}

void RaidTrysCountHelper::HideAll() {
  for (engine::Node* mark : tryObjs)
    if (mark != nullptr) mark->SetActive(false);
}

// Only turns marks on: with 2 digs used, indexes 0 and 1 are activated and index 2 is left as it
// was, so clearing depends on HideAll.
void RaidTrysCountHelper::ShowUsed() {
  const int used = _raidManager->GetTryCount();
  for (size_t i = 0; i < tryObjs.size(); ++i) {
    if (tryObjs[i] != nullptr && static_cast<int>(i) < used) tryObjs[i]->SetActive(true);
  }
}

}  // namespace Tavrix::Raid
