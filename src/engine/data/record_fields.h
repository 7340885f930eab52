#pragma once
// Field tables for plain record classes. A record lists its fields once, in
// declaration order, and every generic reader/writer (JSON save records, event
// records, CSV rows) walks that table:
//
//   struct EconomySaveData {
//     int Multi = 1;
//     static constexpr auto Fields() {
//       return std::tuple{engine::Field("Multi", &EconomySaveData::Multi)};
//     }
//   };

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

namespace engine {

// One entry of a field table: the member's stored name and its pointer.
template <typename Class, typename Member>
struct FieldDef {
  using ClassType = Class;
  using MemberType = Member;

  std::string_view name;
  Member Class::*member;

  template <typename Object>
  constexpr const Member& Get(const Object& object) const {
    return object.*member;
  }
  template <typename Object>
  constexpr Member& Get(Object& object) const {
    return object.*member;
  }
};

template <typename Class, typename Member>
constexpr FieldDef<Class, Member> Field(std::string_view name, Member Class::*member) {
  return FieldDef<Class, Member>{name, member};
}

// A class with a field table.
template <typename T>
concept Record = requires {
  T::Fields();
};

// Calls `visit(field)` for every entry of T's table, in table order.
template <Record T, typename Visit>
constexpr void ForEachField(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, T::Fields());
}

// Number of fields in T's table.
template <Record T>
constexpr size_t FieldCount() {
  return std::tuple_size_v<decltype(T::Fields())>;
}

// True when no two fields of T share a name (checked at compile time by
// records that want it: static_assert(engine::HasUniqueFieldNames<T>())).
template <Record T>
constexpr bool HasUniqueFieldNames() {
  constexpr auto names = std::apply(
      [](const auto&... field) { return std::array<std::string_view, sizeof...(field)>{field.name...}; }, T::Fields());
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = i + 1; j < names.size(); ++j) {
      if (names[i] == names[j]) return false;
    }
  }
  return true;
}

}  // namespace engine
