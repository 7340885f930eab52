#pragma once
// The game's save records, per store key, in the order they are written.

#include "core/save_manager.h"

namespace Tavrix {

SaveManager::Records GameSaveRecords();

}  // namespace Tavrix
