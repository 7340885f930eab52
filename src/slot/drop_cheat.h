#pragma once
// A guaranteed drop: once its counter reaches `GuaranteedDropout`, the next
// spin shows three of a kind of one symbol of `SlotsDrop` (picked at random).
// A drop with an empty `SlotsDrop` never fires.

#include <cstdint>
#include <tuple>
#include <vector>

#include "core/type_slot.h"
#include "engine/data/record_fields.h"

namespace Tavrix::Slot {

struct DropCheat {
  std::vector<TypeSlot> SlotsDrop;
  int32_t GuaranteedDropout = 0;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("SlotsDrop", &DropCheat::SlotsDrop),
                      engine::Field("GuaranteedDropout", &DropCheat::GuaranteedDropout)};
  }
  friend bool operator==(const DropCheat&, const DropCheat&) = default;
};

}  // namespace Tavrix::Slot
