#pragma once
// The text writer of the JSON records (engine/json_record.h): appends the
// two-space indented text of a value straight to a string, byte for byte what
// ToJson(value).dump(2) gives, without building a JSON document first. Saves
// run many times per spin, so they write through this into reused buffers.
// AppendQuotedText writes the same text as a JSON string (the form a record
// takes inside the save container) in the same single pass.
//
// Included by json_record.h; include that one.

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/data/json_record.h"

namespace engine::json {

namespace detail {

// Appends `text` as a JSON string, quotes included. Invalid UTF-8 is replaced
// by U+FFFD exactly as the document writer does.
void AppendString(std::string& out, std::string_view text);
// Appends a number, null for NaN and the infinities (floats in their shortest
// written form, as WriteValue stores them).
void AppendDouble(std::string& out, double value);
// Appends the document `value` as dump(2) writes it at nesting `depth`.
void AppendDocument(std::string& out, const Json& value, int depth);
// Appends `text` (JSON text: valid UTF-8 whose only control character is the
// line break) as the inside of a JSON string, without quotes.
void AppendEscaped(std::string& out, std::string_view text);
// AppendString(text), itself escaped as the inside of a JSON string.
void AppendStringInString(std::string& out, std::string_view text);

// The writer's text goes to `out` as it is (InString false) or escaped as the
// inside of a JSON string (InString true): then quotes and line breaks are
// escaped, and the escapes of strings are escaped once more. Numbers and the
// other punctuation read the same either way.
template <bool InString>
void AppendNewLine(std::string& out, int depth) {
  // One append of the break and the indentation, from a line kept ready.
  static constexpr std::string_view kBreak = InString ? "\\n" : "\n";
  static constexpr std::string_view kLine =
      InString ? "\\n                                                                "
               : "\n                                                                ";
  const size_t width = static_cast<size_t>(depth) * 2;
  if (kBreak.size() + width <= kLine.size()) {
    out.append(kLine.data(), kBreak.size() + width);
  } else {
    out.append(kBreak);
    out.append(width, ' ');
  }
}

template <bool InString>
void AppendStringAs(std::string& out, std::string_view text) {
  if constexpr (InString) {
    AppendStringInString(out, text);
  } else {
    AppendString(out, text);
  }
}

template <typename T>
void AppendInteger(std::string& out, T value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

template <bool InString, typename T>
void AppendValue(std::string& out, const T& value, int depth);

// Appends "{ ... }" or "[ ... ]" from `count` items, each written by
// `item(index_or_iterator)`.
template <bool InString, typename Range, typename Item>
void AppendBlock(std::string& out, const Range& range, char open, char close, int depth, Item&& item) {
  if (range.begin() == range.end()) {
    out += open;
    out += close;
    return;
  }
  out += open;
  bool first = true;
  for (const auto& element : range) {
    if (!first) out += ',';
    first = false;
    AppendNewLine<InString>(out, depth + 1);
    item(element);
  }
  AppendNewLine<InString>(out, depth);
  out += close;
}

template <bool InString, Record T>
void AppendRecord(std::string& out, const T& record, int depth) {
  if constexpr (FieldCount<T>() == 0) {
    out += "{}";
  } else {
    out += '{';
    bool first = true;
    ForEachField<T>([&](const auto& field) {
      if (!first) out += ',';
      first = false;
      AppendNewLine<InString>(out, depth + 1);
      AppendStringAs<InString>(out, field.name);
      out += ": ";
      AppendValue<InString>(out, field.Get(record), depth + 1);
    });
    AppendNewLine<InString>(out, depth);
    out += '}';
  }
}

template <bool InString, typename T>
void AppendValue(std::string& out, const T& value, int depth) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    AppendInteger(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (IsInteger<T>) {
    AppendInteger(out, value);
  } else if constexpr (std::is_same_v<T, float>) {
    AppendDouble(out, std::isfinite(value) ? FloatAsWritten(value) : static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, double>) {
    AppendDouble(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendStringAs<InString>(out, value);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    AppendStringAs<InString>(out, value.ToIsoString());
  } else if constexpr (std::is_same_v<T, Json>) {
    if constexpr (InString) {
      std::string text;
      AppendDocument(text, value, depth);
      AppendEscaped(out, text);
    } else {
      AppendDocument(out, value, depth);
    }
  } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    if (value) {
      AppendValue<InString>(out, *value, depth);
    } else {
      out += "null";
    }
  } else if constexpr (IsVector<T>::value) {
    AppendBlock<InString>(out, value, '[', ']', depth, [&](const auto& item) {
      if constexpr (std::is_same_v<typename T::value_type, bool>) {
        AppendValue<InString>(out, static_cast<bool>(item), depth + 1);
      } else {
        AppendValue<InString>(out, item, depth + 1);
      }
    });
  } else if constexpr (IsMap<T>::value) {
    AppendBlock<InString>(out, value, '{', '}', depth, [&](const auto& entry) {
      AppendStringAs<InString>(out, KeyText(entry.first));
      out += ": ";
      AppendValue<InString>(out, entry.second, depth + 1);
    });
  } else if constexpr (Record<T>) {
    AppendRecord<InString>(out, value, depth);
  } else {
    static_assert(kUnsupported<T>, "this member type has no JSON form");
  }
}

}  // namespace detail

// Appends the two-space indented text of `value` to `out`.
template <typename T>
void AppendText(std::string& out, const T& value) {
  detail::AppendValue<false>(out, value, 0);
}

// Appends that text as one JSON string, quotes included: byte for byte what
// detail::AppendString(out, ToText(value)) gives, without the second pass.
template <typename T>
void AppendQuotedText(std::string& out, const T& value) {
  out += '"';
  detail::AppendValue<true>(out, value, 0);
  out += '"';
}

}  // namespace engine::json
