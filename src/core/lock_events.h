#pragma once
// Records of the lock registry: the first take and the last release of a key.

#include "core/type_key.h"

namespace Tavrix::Events {

struct Locked {
  TypeKey Type;  // the lock just taken
};

struct Unlocked {
  TypeKey Type;  // the lock just released
};

}  // namespace Tavrix::Events
