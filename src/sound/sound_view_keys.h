#pragma once
// The window kind of the settings window (SettingWindow), for the buttons of
// other subsystems' views that open it. Defined beside the window as its own
// type key, so they need not include sound views.

#include "core/type_key.h"

namespace Tavrix::Sound {

TypeKey SettingWindowKey();

}  // namespace Tavrix::Sound
