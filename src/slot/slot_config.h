#pragma once
// The slot engine's settings record: strips, prizes and drops.
// Its fields are added with the subsystem that reads them.

#include <tuple>

namespace Tavrix::Slot {

struct SlotConfig {
  static constexpr auto Fields() { return std::tuple{}; }
};

}  // namespace Tavrix::Slot
