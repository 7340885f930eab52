#include "views/raid/raid_target_helper.h"

#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/ui/text_label.h"
#include "events/raid_events.h"
#include "raid/raid_manager.h"

namespace Tavrix::Raid {

void RaidTargetHelper::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _raidManager = &container.Resolve<RaidManager>();
}

void RaidTargetHelper::Start() {
  Refresh();
  // The raided rival stays on screen until the result has closed: the next
  // raid's target (chosen at the end of this one) shows when it starts.
  _subs.Subscribe<Events::StartRaidEvent>(this, &RaidTargetHelper::Refresh);
}

void RaidTargetHelper::Refresh() {
  const RaidTarget& target = _raidManager->GetCurrentTarget();
  if (namelabel != nullptr) namelabel->SetText(target.Name);
  if (rewardLabel != nullptr) rewardLabel->SetText(std::to_string(target.MaxReward));
}

}  // namespace Tavrix::Raid
