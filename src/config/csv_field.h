#pragma once
// Field tables of the sheet row records. A row record lists its own fields
// once, in declaration order, each with the column that feeds it:
//
//   static constexpr auto CsvFields() {
//     return std::tuple{CsvField("Count", "Count", &WheelFortuneOnlineData::Count)};
//   }
//
// Accepted member types: int32_t, float, an enumeration with EnumValues and
// EnumTypeName found by argument-dependent lookup, and an optional array of
// int32_t (absent until its column has a first value).

#include <string_view>
#include <tuple>

namespace Tavrix::Config {

template <typename Class, typename Member>
struct CsvFieldDef {
  std::string_view name;    // the member's name, for log lines
  std::string_view column;  // the header cell of the column
  Member Class::*member;
};

template <typename Class, typename Member>
constexpr CsvFieldDef<Class, Member> CsvField(std::string_view name, std::string_view column, Member Class::*member) {
  return CsvFieldDef<Class, Member>{name, column, member};
}

}  // namespace Tavrix::Config
