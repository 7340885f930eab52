#pragma once
// Generic JSON reader and writer for records with a field table
// (engine/record_fields.h), over nlohmann::ordered_json.
//
// Writing: one member per field, in table order; ToText indents by two spaces.
//   bool                     -> true / false
//   integers, enumerations   -> numbers (enumerations as their integer value)
//   float, double            -> numbers in their shortest round-trip form
//                               (a float 0.1f is written 0.1); NaN and the
//                               infinities, which JSON cannot hold, as null
//   std::string              -> string (invalid UTF-8 replaced by U+FFFD)
//   DateTime                 -> its ISO 8601 round-trip text
//   std::vector<T>           -> array
//   std::map<string, T>      -> object, keys as they are
//   std::map<integer, T>     -> object, keys in decimal text form
//   OrderedMap<K, T>         -> as std::map, in insertion order
//   records                  -> nested objects
//   std::optional<T>, std::shared_ptr<T> -> null when empty
//   ordered_json             -> as it is
//
// Reading starts from the value being read into (a default-constructed record
// for FromText/FromJson): every field found is set, unknown members are
// ignored, missing members keep their value. Nested records are filled in
// place (their missing members keep the enclosing default); lists and maps are
// replaced as a whole. Null clears an optional or shared pointer and leaves any
// other member as it was (null is how the writer stores a non-finite float).
// A wrong JSON type, an integer out of the member's range, a fractional number
// for an integer, a bad date-time text or a bad integer map key stops reading
// with an error text naming the member path, e.g.
//   "GetDateTimeDatas.TimeSystemUnasleep.Unasleep: expected a number, found string"
//   "Rows[2].Level: 300 is out of range for an 8-bit unsigned integer"
// Nothing here throws to the caller.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/record_fields.h"
#include "engine/time/date_time.h"
#include "engine/base/float_text.h"

namespace engine {

// A map that keeps insertion order (and the document order when read), for
// objects whose member order matters, such as the save containers.
template <typename K, typename V>
using OrderedMap = nlohmann::ordered_map<K, V>;

}  // namespace engine

namespace engine::json {

using Json = nlohmann::ordered_json;

// A value read from JSON, or the reason it could not be read.
template <typename T>
class Result {
 public:
  static Result Success(T value) {
    Result result;
    result._value.emplace(std::move(value));
    return result;
  }
  static Result Failure(std::string error) {
    Result result;
    result._error = std::move(error);
    return result;
  }

  bool Ok() const { return _value.has_value(); }
  explicit operator bool() const { return Ok(); }
  // Only when Ok().
  const T& Value() const& { return *_value; }
  T& Value() & { return *_value; }
  T&& Value() && { return std::move(*_value); }
  const T* operator->() const { return &*_value; }
  T* operator->() { return &*_value; }
  // The value, or `fallback` when reading failed.
  T ValueOr(T fallback) const& { return _value ? *_value : std::move(fallback); }
  T ValueOr(T fallback) && { return _value ? std::move(*_value) : std::move(fallback); }
  // Empty when Ok().
  const std::string& Error() const { return _error; }

 private:
  Result() = default;
  std::optional<T> _value;
  std::string _error;
};

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsMap : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <typename K, typename V, typename C, typename A>
struct IsMap<nlohmann::ordered_map<K, V, C, A>> : std::true_type {};

template <typename T>
constexpr bool IsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename>
constexpr bool kUnsupported = false;

// The member path of the value being read, for error texts.
class ReadContext {
 public:
  void PushMember(std::string_view name) {
    _marks.push_back(_path.size());
    if (!_path.empty()) _path += '.';
    _path += name;
  }
  void PushIndex(size_t index) {
    _marks.push_back(_path.size());
    _path += '[';
    _path += std::to_string(index);
    _path += ']';
  }
  void Pop() {
    _path.resize(_marks.back());
    _marks.pop_back();
  }
  // Records the first error only; always returns false for `return Fail(...)`.
  bool Fail(std::string_view message);
  bool Mismatch(std::string_view expected, const Json& found);
  const std::string& Error() const { return _error; }

 private:
  std::string _path;
  std::vector<size_t> _marks;
  std::string _error;
};

// "string", "number", "array", ... for error texts.
std::string_view TypeName(const Json& value);
// Integer readers for each width, with range checks.
bool ReadSigned(const Json& in, int64_t min, int64_t max, int64_t& out, ReadContext& ctx, std::string_view what);
bool ReadUnsigned(const Json& in, uint64_t max, uint64_t& out, ReadContext& ctx, std::string_view what);
bool ParseSignedKey(std::string_view key, int64_t min, int64_t max, int64_t& out);
bool ParseUnsignedKey(std::string_view key, uint64_t max, uint64_t& out);
// Deepest nesting of arrays and objects ParseText accepts; the game's own
// documents nest a few levels.
inline constexpr size_t kMaxNestingDepth = 128;
// Parses text; on failure (including nesting beyond kMaxNestingDepth) fills
// `error` and returns nullopt. Use it for every text from outside.
std::optional<Json> ParseText(std::string_view text, std::string& error);

template <typename T>
std::string_view IntegerName() {
  constexpr int bits = std::numeric_limits<T>::digits + (std::is_signed_v<T> ? 1 : 0);
  if constexpr (std::is_signed_v<T>) {
    if constexpr (bits == 8)
      return "an 8-bit integer";
    else if constexpr (bits == 16)
      return "a 16-bit integer";
    else if constexpr (bits == 32)
      return "a 32-bit integer";
    else
      return "a 64-bit integer";
  } else {
    if constexpr (bits == 8)
      return "an 8-bit unsigned integer";
    else if constexpr (bits == 16)
      return "a 16-bit unsigned integer";
    else if constexpr (bits == 32)
      return "a 32-bit unsigned integer";
    else
      return "a 64-bit unsigned integer";
  }
}

template <typename T>
Json WriteValue(const T& value);
template <typename T>
bool ReadValue(const Json& in, T& out, ReadContext& ctx);

template <typename K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else {
    static_assert(IsInteger<K>, "map keys must be strings or integers");
    return std::to_string(key);
  }
}

template <typename K>
bool ReadKey(const std::string& text, K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    key = text;
    return true;
  } else if constexpr (std::is_signed_v<K>) {
    int64_t value = 0;
    if (!ParseSignedKey(text, std::numeric_limits<K>::min(), std::numeric_limits<K>::max(), value)) return false;
    key = static_cast<K>(value);
    return true;
  } else {
    uint64_t value = 0;
    if (!ParseUnsignedKey(text, std::numeric_limits<K>::max(), value)) return false;
    key = static_cast<K>(value);
    return true;
  }
}

template <Record T>
Json WriteRecord(const T& record) {
  Json object = Json::object();
  ForEachField<T>([&](const auto& field) { object[std::string(field.name)] = WriteValue(field.Get(record)); });
  return object;
}

template <Record T>
bool ReadRecord(const Json& in, T& record, ReadContext& ctx) {
  if (!in.is_object()) return ctx.Mismatch("an object", in);
  bool ok = true;
  ForEachField<T>([&](const auto& field) {
    if (!ok) return;
    const auto found = in.find(field.name);
    if (found == in.end()) return;
    ctx.PushMember(field.name);
    ok = ReadValue(*found, field.Get(record), ctx);
    ctx.Pop();
  });
  return ok;
}

template <typename T>
Json WriteValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (IsInteger<T>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return std::isfinite(value) ? Json(FloatAsWritten(value)) : Json(nullptr);
  } else if constexpr (std::is_same_v<T, double>) {
    return std::isfinite(value) ? Json(value) : Json(nullptr);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return Json(value.ToIsoString());
  } else if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    return value ? WriteValue(*value) : Json(nullptr);
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const typename T::value_type& item : value) array.push_back(WriteValue(item));
    return array;
  } else if constexpr (IsMap<T>::value) {
    Json object = Json::object();
    for (const auto& [key, item] : value) object[KeyText(key)] = WriteValue(item);
    return object;
  } else if constexpr (Record<T>) {
    return WriteRecord(value);
  } else {
    static_assert(kUnsupported<T>, "this member type has no JSON form");
  }
}

template <typename T>
bool ReadValue(const Json& in, T& out, ReadContext& ctx) {
  if constexpr (IsOptional<T>::value) {
    if (in.is_null()) {
      out.reset();
      return true;
    }
    if (!out) out.emplace();
    return ReadValue(in, *out, ctx);
  } else if constexpr (IsSharedPtr<T>::value) {
    using Pointee = typename T::element_type;
    if (in.is_null()) {
      out.reset();
      return true;
    }
    // Copy first: the current pointee may be shared with other records.
    auto fresh = out ? std::make_shared<Pointee>(*out) : std::make_shared<Pointee>();
    if (!ReadValue(in, *fresh, ctx)) return false;
    out = std::move(fresh);
    return true;
  } else if constexpr (std::is_same_v<T, Json>) {
    out = in;
    return true;
  } else {
    if (in.is_null()) return true;  // keeps the current value
    if constexpr (std::is_same_v<T, bool>) {
      if (!in.is_boolean()) return ctx.Mismatch("a boolean", in);
      out = in.template get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      if (!ReadValue(in, raw, ctx)) return false;
      out = static_cast<T>(raw);
      return true;
    } else if constexpr (IsInteger<T>) {
      if constexpr (std::is_signed_v<T>) {
        int64_t value = 0;
        if (!ReadSigned(in, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value, ctx,
                        IntegerName<T>())) {
          return false;
        }
        out = static_cast<T>(value);
      } else {
        uint64_t value = 0;
        if (!ReadUnsigned(in, std::numeric_limits<T>::max(), value, ctx, IntegerName<T>())) return false;
        out = static_cast<T>(value);
      }
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!in.is_number()) return ctx.Mismatch("a number", in);
      const double value = in.template get<double>();
      if constexpr (std::is_same_v<T, float>) {
        if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
          return ctx.Fail(in.dump() + " is out of range for a float");
        }
      }
      out = static_cast<T>(value);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!in.is_string()) return ctx.Mismatch("a string", in);
      out = in.template get_ref<const std::string&>();
      return true;
    } else if constexpr (std::is_same_v<T, DateTime>) {
      if (!in.is_string()) return ctx.Mismatch("a date-time text", in);
      const auto parsed = DateTime::ParseRoundTrip(in.template get_ref<const std::string&>());
      if (!parsed) return ctx.Fail(in.dump() + " is not an ISO 8601 date-time");
      out = *parsed;
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!in.is_array()) return ctx.Mismatch("an array", in);
      T items;
      items.reserve(in.size());
      for (size_t i = 0; i < in.size(); ++i) {
        typename T::value_type item{};
        ctx.PushIndex(i);
        const bool ok = ReadValue(in[i], item, ctx);
        ctx.Pop();
        if (!ok) return false;
        items.push_back(std::move(item));
      }
      out = std::move(items);
      return true;
    } else if constexpr (IsMap<T>::value) {
      if (!in.is_object()) return ctx.Mismatch("an object", in);
      T items;
      for (const auto& [key_text, item_json] : in.items()) {
        typename T::key_type key{};
        ctx.PushMember(key_text);
        if (!ReadKey(key_text, key)) {
          ctx.Fail("the key is not " + std::string(IntegerName<typename T::key_type>()));
          ctx.Pop();
          return false;
        }
        typename T::mapped_type item{};
        const bool ok = ReadValue(item_json, item, ctx);
        ctx.Pop();
        if (!ok) return false;
        items[std::move(key)] = std::move(item);
      }
      out = std::move(items);
      return true;
    } else if constexpr (Record<T>) {
      return ReadRecord(in, out, ctx);
    } else {
      static_assert(kUnsupported<T>, "this member type has no JSON form");
    }
  }
}

}  // namespace detail

// The JSON form of a record (or of any supported value).
template <typename T>
Json ToJson(const T& value) {
  return detail::WriteValue(value);
}

// Two-space indented text, members in table order, no trailing spaces: the
// text of ToJson(value).dump(2), written directly (engine/json_writer.h).
template <typename T>
std::string ToText(const T& value);

// Reads into an existing value (members missing from `in` keep their value).
// Returns the error text, or nothing on success. On error `out` may be
// partly updated; FromJson/FromText never expose such a value.
template <typename T>
std::optional<std::string> ReadInto(const Json& in, T& out) {
  detail::ReadContext ctx;
  try {
    // A whole record must be an object; null would silently give defaults.
    if constexpr (Record<T>) {
      if (!in.is_object()) {
        ctx.Mismatch("an object", in);
        return ctx.Error();
      }
    }
    if (detail::ReadValue(in, out, ctx)) return std::nullopt;
    return ctx.Error();
  } catch (const std::exception& e) {
    return std::string("unexpected failure: ") + e.what();
  }
}

// A default-constructed T with every member found in `in` set.
template <typename T>
Result<T> FromJson(const Json& in) {
  T value{};
  if (auto error = ReadInto(in, value)) return Result<T>::Failure(std::move(*error));
  return Result<T>::Success(std::move(value));
}

// Reads each field of `record` on its own: `lookup(name, error)` gives the
// JSON value of the member `name` (nothing when absent, or nothing with
// `error` set when its text cannot be read). A member that cannot be read
// leaves its field as it was and is passed to `failed(name, error)`, the
// error without the field's name (with the path below it, if any).
template <Record T, typename Lookup, typename Failed>
void ReadFieldsApart(T& record, Lookup&& lookup, Failed&& failed) {
  ForEachField<T>([&](const auto& field) {
    std::string error;
    const std::optional<Json> value = lookup(field.name, error);
    if (!value) {
      if (!error.empty()) failed(field.name, error);
      return;
    }
    auto item = field.Get(record);
    detail::ReadContext ctx;
    bool ok = false;
    try {
      ok = detail::ReadValue(*value, item, ctx);
    } catch (const std::exception& e) {
      ctx.Fail(std::string("unexpected failure: ") + e.what());
    }
    if (ok) {
      field.Get(record) = std::move(item);
    } else {
      failed(field.name, ctx.Error());
    }
  });
}

template <typename T>
Result<T> FromText(std::string_view text) {
  std::string error;
  const auto parsed = detail::ParseText(text, error);
  if (!parsed) return Result<T>::Failure(std::move(error));
  return FromJson<T>(*parsed);
}

}  // namespace engine::json

#include "engine/data/json_writer.h"

namespace engine::json {

template <typename T>
std::string ToText(const T& value) {
  std::string out;
  AppendText(out, value);
  return out;
}

}  // namespace engine::json
