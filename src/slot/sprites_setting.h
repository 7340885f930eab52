#pragma once
// Pictures of the slot machine's symbols and looks (settings record).
// Its fields are added with the subsystem that reads them.

#include <tuple>

namespace Tavrix::Slot {

struct SpritesSetting {
  static constexpr auto Fields() { return std::tuple{}; }
};

}  // namespace Tavrix::Slot
