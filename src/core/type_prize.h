#pragma once
// What a spin pays. The numbers are stored in save records and may be written
// as numbers in the online slot sheet, so they never change.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Tavrix {

enum class TypePrize : int32_t {
  None = 0,
  Coin = 1,
  Energy = 2,
  Protect = 3,
  Attack = 4,
  Raid = 5,
};

// Every value with its name, for readers that take prize kinds by name.
constexpr auto EnumValues(TypePrize) {
  return std::array<std::pair<std::string_view, TypePrize>, 6>{{
      {"None", TypePrize::None},
      {"Coin", TypePrize::Coin},
      {"Energy", TypePrize::Energy},
      {"Protect", TypePrize::Protect},
      {"Attack", TypePrize::Attack},
      {"Raid", TypePrize::Raid},
  }};
}
constexpr std::string_view EnumTypeName(TypePrize) { return "TypePrize"; }

}  // namespace Tavrix
