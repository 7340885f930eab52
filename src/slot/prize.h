#pragma once
// The win of one spin: its kind and amount.

#include <cstdint>
#include <tuple>

#include "engine/record_fields.h"

namespace Tavrix::Slot {

enum class TypePrize : int32_t { None = 0, Coin = 1, Energy = 2, Protect = 3, Attack = 4, Raid = 5 };

struct Prize {
  Tavrix::Slot::TypePrize TypePrize = Tavrix::Slot::TypePrize::None;
  int32_t Count = 0;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("TypePrize", &Prize::TypePrize), engine::Field("Count", &Prize::Count)};
  }
  friend bool operator==(const Prize&, const Prize&) = default;
};

}  // namespace Tavrix::Slot
