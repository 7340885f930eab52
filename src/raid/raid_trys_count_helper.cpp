/*
 * Shows how many digs of the current raid are used by switching on marks in the scene. Events
 * drive it: the start of a raid or attack clears the marks, and each dig result makes it ask
 * RaidManager for the used count again. Injection must come before subscribing, and the subscribed
 * flag keeps the handlers registered at most once.
 */
#include "raid/raid_trys_count_helper.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "core/events/raid_events.h"
#include "engine/scene/node.h"
#include "raid/raid_manager.h"

namespace Tavrix::Raid {

void RaidTrysCountHelper::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _raidManager = &container.Resolve<RaidManager>();
}

void RaidTrysCountHelper::OnInject() {
  // Called by the injector and by the scene: subscribe once.
  if (_subscribed) return;
  _eventManager->Subscribe<Events::RaidRewardAppliedEvent>(this, &RaidTrysCountHelper::ShowUsed);
  _eventManager->Subscribe<Events::StartRaidEvent>(this, &RaidTrysCountHelper::HideAll);
  _eventManager->Subscribe<Events::StartAttackEvent>(this, &RaidTrysCountHelper::HideAll);
  _subscribed = true;
}

// Hidden right after injection, the component may never wake and then gets
// no destroy hook: the destructor unsubscribes too.
RaidTrysCountHelper::~RaidTrysCountHelper() { OnDestroy(); }

void RaidTrysCountHelper::OnDestroy() {
  // Makes a second call harmless when the destroy hook and the destructor both run, and keeps a
  // never injected component from using its null event manager.
  if (!_subscribed) return;
  _subscribed = false;
  _eventManager->Unsubscribe<Events::RaidRewardAppliedEvent>(this, &RaidTrysCountHelper::ShowUsed);
  _eventManager->Unsubscribe<Events::StartRaidEvent>(this, &RaidTrysCountHelper::HideAll);
  _eventManager->Unsubscribe<Events::StartAttackEvent>(this, &RaidTrysCountHelper::HideAll);
}

void RaidTrysCountHelper::HideAll() {
  for (engine::Node* mark : tryObjs)
    if (mark != nullptr) mark->SetActive(false);
}

void RaidTrysCountHelper::ShowUsed() {
  const int used = _raidManager->GetTryCount();
  // Only switches marks on, so clearing them is left to HideAll. With 2 digs used, marks 0 and 1
  // show; a count beyond the list simply shows every mark.
  for (size_t i = 0; i < tryObjs.size(); ++i) {
    if (tryObjs[i] != nullptr && static_cast<int>(i) < used) tryObjs[i]->SetActive(true);
  }
}

}  // namespace Tavrix::Raid
