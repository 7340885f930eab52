#pragma once
// One row of the slot machine's prize table: a spin that shows `TypeSlot` on
// exactly `CountSlots` reels pays `TypePrize`, with the amount of the
// player's current map taken from `Rewards` (first map first).

#include <cstdint>
#include <tuple>
#include <vector>

#include "core/type_prize.h"
#include "core/type_slot.h"
#include "engine/data/record_fields.h"

namespace Tavrix::Slot {

struct PrizeSlot {
  Tavrix::TypeSlot TypeSlot = Tavrix::TypeSlot::None;
  int32_t CountSlots = 0;
  Tavrix::TypePrize TypePrize = Tavrix::TypePrize::None;
  std::vector<int32_t> Rewards;

  // The same combination: prize kind, symbol and count all equal. It is what
  // identifies a row when the online sheet replaces it.
  bool IsTypeMatch(const PrizeSlot& other) const {
    return TypePrize == other.TypePrize && TypeSlot == other.TypeSlot && CountSlots == other.CountSlots;
  }

  static constexpr auto Fields() {
    return std::tuple{engine::Field("TypeSlot", &PrizeSlot::TypeSlot),
                      engine::Field("CountSlots", &PrizeSlot::CountSlots),
                      engine::Field("TypePrize", &PrizeSlot::TypePrize), engine::Field("Rewards", &PrizeSlot::Rewards)};
  }
  friend bool operator==(const PrizeSlot&, const PrizeSlot&) = default;
};

}  // namespace Tavrix::Slot
