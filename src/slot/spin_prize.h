#pragma once
// Everything one spin won, decided with its draw: the prize its end announces
// (kind and count, as GetPrize carries it) and every amount it pays. A spin
// may pay coin rows and then an energy row, so the coins and the energy are
// kept apart; a shield, an attack or a raid is the announced kind itself.

#include <cstdint>
#include <tuple>

#include "core/type_prize.h"
#include "engine/data/record_fields.h"
#include "slot/prize.h"

namespace Tavrix::Slot {

struct SpinPrize {
  // The announced prize: its kind (None when nothing is won) and count.
  Tavrix::TypePrize TypePrize = Tavrix::TypePrize::None;
  int32_t Count = 0;
  // Coins of every coin row that matched.
  int32_t Coins = 0;
  // Energy of the energy row that matched.
  int32_t Energy = 0;

  bool IsNone() const { return TypePrize == Tavrix::TypePrize::None && Coins == 0 && Energy == 0; }
  Prize Announced() const { return {TypePrize, Count}; }

  static constexpr auto Fields() {
    return std::tuple{engine::Field("TypePrize", &SpinPrize::TypePrize), engine::Field("Count", &SpinPrize::Count),
                      engine::Field("Coins", &SpinPrize::Coins), engine::Field("Energy", &SpinPrize::Energy)};
  }
  friend bool operator==(const SpinPrize&, const SpinPrize&) = default;
};

}  // namespace Tavrix::Slot
