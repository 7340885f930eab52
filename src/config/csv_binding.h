#pragma once
// Fills the fields of a row record from one sheet record, walking the row's
// field table. Binding never fails: a missing column or an unreadable value is
// logged and leaves that field at its default.

#include "config/csv_field.h"
#include "config/csv_record.h"
#include "config/csv_value.h"
#include "engine/base/log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Tavrix::Config {

namespace detail {

template <typename T>
struct IsIntArray : std::false_type {};
template <>
struct IsIntArray<std::optional<std::vector<int32_t>>> : std::true_type {};

// A scalar field may be optional: it then stays empty unless the sheet gives
// a value, so that the reader can tell "not given" from 0.
template <typename T>
struct ScalarOf {
  using type = T;
};
template <typename T>
struct ScalarOf<std::optional<T>> {
  using type = T;
};

template <typename Member>
std::string CsvTypeName() {
  if constexpr (std::is_same_v<Member, int32_t>) {
    return "int";
  } else if constexpr (std::is_same_v<Member, float>) {
    return "float";
  } else if constexpr (std::is_enum_v<Member>) {
    return std::string(EnumTypeName(Member{}));
  } else {
    return "int[]";
  }
}

template <typename Member>
std::optional<Member> ReadCsvScalar(std::string_view text, const NumberFormat& format, std::string& error) {
  if constexpr (std::is_same_v<Member, int32_t>) {
    return ReadCsvInt(text, error);
  } else if constexpr (std::is_same_v<Member, float>) {
    return ReadCsvFloat(text, format, error);
  } else {
    static_assert(std::is_enum_v<Member>, "CSV fields are int32_t, float, enumerations or int arrays");
    return ReadCsvEnum<Member>(text, error);
  }
}

inline void LogCsvParseFailure(std::string_view error, std::string_view field, std::string_view column,
                               std::string_view value, std::string_view type) {
  engine::log::Error(error);
  engine::log::Error("Cant parse field '{0}' with key '{1}' value of '{2}' to type '{3}'", field, column, value, type);
}

// `unread`, when given, gets the column of a value that fails to read.
template <typename Row, typename Class, typename Member>
void BindCsvField(Row& row, const CsvFieldDef<Class, Member>& field, const CsvRecord& record,
                  const NumberFormat& format, std::vector<std::string_view>* unread) {
  const auto entry = record.find(field.column);
  if (entry == record.end()) {
    engine::log::Error("Cant find '{0}' key for field '{1}'", field.column, field.name);
    return;
  }
  const std::vector<CsvCell>& texts = entry->second;
  if (texts.empty() || !texts.front() || texts.front()->empty()) return;

  std::string error;
  if constexpr (IsIntArray<Member>::value) {
    std::vector<int32_t> values;
    values.reserve(texts.size());
    for (const CsvCell& text : texts) {
      const auto value = ReadCsvInt(text ? std::string_view(*text) : std::string_view(), error);
      if (!value) {
        std::vector<std::string_view> shown;
        for (const CsvCell& t : texts) shown.emplace_back(t ? std::string_view(*t) : std::string_view());
        LogCsvParseFailure(error, field.name, field.column, fmt::format("[{}]", fmt::join(shown, ", ")),
                           CsvTypeName<Member>());
        if (unread != nullptr) unread->push_back(field.column);
        return;
      }
      values.push_back(*value);
    }
    row.*(field.member) = std::move(values);
  } else {
    using Scalar = typename ScalarOf<Member>::type;
    const std::string& text = *texts.front();
    if (const auto value = ReadCsvScalar<Scalar>(text, format, error)) {
      row.*(field.member) = *value;
    } else {
      LogCsvParseFailure(error, field.name, field.column, text, CsvTypeName<Scalar>());
      if (unread != nullptr) unread->push_back(field.column);
    }
  }
}

}  // namespace detail

// Binds every field of Row's own table (not those of its base) from `record`;
// `unread`, when given, gets the columns whose values fail to read.
template <typename Row>
void BindCsvFields(Row& row, const CsvRecord& record, std::vector<std::string_view>* unread = nullptr) {
  const NumberFormat format = NumberFormat::Current();
  std::apply([&](const auto&... field) { (detail::BindCsvField(row, field, record, format, unread), ...); },
             Row::CsvFields());
}

}  // namespace Tavrix::Config
