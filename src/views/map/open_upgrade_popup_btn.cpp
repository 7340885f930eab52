/*
 * Turns a click into one DoOpenUpgradePopup event on the inherited event manager.
 */
#include "views/map/open_upgrade_popup_btn.h"

#include "core/event_manager.h"
#include "events/map_events.h"

namespace Tavrix {

void OpenUpgradePopupBtn::_on_click() { _event_manager->Send(Events::DoOpenUpgradePopup{}); }

}  // namespace Tavrix
