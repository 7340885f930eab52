#pragma once
// Reel symbols. The numbers are stored in save records and may be written as
// numbers in the online slot sheet, so they never change.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Tavrix {

enum class TypeSlot : int32_t {
  None = 0,
  LittleCoin = 1,
  BigCoin = 2,
  Energy = 3,
  Protect = 4,
  Attack = 5,
  Raid = 6,
};

// Every value with its name, for readers that take symbols by name.
constexpr auto EnumValues(TypeSlot) {
  return std::array<std::pair<std::string_view, TypeSlot>, 7>{{
      {"None", TypeSlot::None},
      {"LittleCoin", TypeSlot::LittleCoin},
      {"BigCoin", TypeSlot::BigCoin},
      {"Energy", TypeSlot::Energy},
      {"Protect", TypeSlot::Protect},
      {"Attack", TypeSlot::Attack},
      {"Raid", TypeSlot::Raid},
  }};
}
constexpr std::string_view EnumTypeName(TypeSlot) { return "TypeSlot"; }

}  // namespace Tavrix
