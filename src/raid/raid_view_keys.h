#pragma once
// The key of the attack and raid result popup (RaidFinishPopup: its lock),
// for views of other subsystems that wait for it (the slot machine). Defined
// beside the popup as its own type key, so they need not include raid views.

#include "core/type_key.h"

namespace Tavrix::Raid {

TypeKey RaidFinishPopupKey();

}  // namespace Tavrix::Raid
