#pragma once
// The win of one spin: its kind and amount.

#include <cstdint>
#include <tuple>

#include "core/type_prize.h"
#include "engine/data/record_fields.h"

namespace Tavrix {

struct Prize {
  Tavrix::TypePrize TypePrize = Tavrix::TypePrize::None;
  int32_t Count = 0;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("TypePrize", &Prize::TypePrize), engine::Field("Count", &Prize::Count)};
  }
  friend bool operator==(const Prize&, const Prize&) = default;
};

}  // namespace Tavrix
