#pragma once
// The keys of two map views that other subsystems' views name: the map
// carousel (MapScrollHelper: its window kind and its lock) and the
// map-complete popup (FinishMapPopup: its lock). Each is defined beside its
// view and is that view's own type key, so a view of another subsystem opens
// or waits for them without including the map's views.

#include "core/type_key.h"

namespace Tavrix {

TypeKey MapScrollHelperKey();
TypeKey FinishMapPopupKey();
// The lock the attack news holds while it is open (AttackNewsPopup).
TypeKey AttackNewsPopupKey();

}  // namespace Tavrix
