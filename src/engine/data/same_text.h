#pragma once
// SameText(a, b): true when two values of a type the JSON writer knows
// (engine/json_record.h) are written as the same text, found without
// writing them: every member compared in turn, date-times by instant, kind
// and offset, floating-point numbers bit for bit (so -0 and 0 differ), nested
// records member by member through their field tables. Lets a caller keep a
// value's text until the value changes.

#include <cstring>
#include <type_traits>

#include "engine/data/json_record.h"

namespace engine::json {

template <typename T>
bool SameText(const T& a, const T& b) {
  using detail::IsMap;
  using detail::IsOptional;
  using detail::IsSharedPtr;
  using detail::IsVector;
  if constexpr (std::is_same_v<T, DateTime>) {
    return a.IsIdenticalTo(b);
  } else if constexpr (std::is_floating_point_v<T>) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    if (!a || !b) return !a && !b;
    return SameText(*a, *b);
  } else if constexpr (IsVector<T>::value) {
    if (a.size() != b.size()) return false;
    using Item = typename T::value_type;
    for (size_t i = 0; i < a.size(); ++i) {
      // Through the item type: std::vector<bool> hands out proxies.
      if (!SameText(static_cast<const Item&>(a[i]), static_cast<const Item&>(b[i]))) return false;
    }
    return true;
  } else if constexpr (IsMap<T>::value) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
      if (!(x->first == y->first) || !SameText(x->second, y->second)) return false;
    }
    return true;
  } else if constexpr (Record<T>) {
    bool same = true;
    ForEachField<T>([&](const auto& field) { same = same && SameText(field.Get(a), field.Get(b)); });
    return same;
  } else {
    // Integers, booleans, enumerations, strings and JSON values.
    return a == b;
  }
}

}  // namespace engine::json
