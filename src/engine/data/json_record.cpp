/*
 * Holds the parts of the JSON reader that do not depend on the record type: error texts, integer
 * and map-key checks, and parsing. ParseText turns text into a JSON value after a nesting check;
 * the templates in the header then walk that value and call the integer readers with the limits of
 * the member's type. Failures return false and leave the output untouched, while the shared
 * context keeps the message.
 */
#include "engine/data/json_record.h"

#include <charconv>
#include <cmath>

namespace engine::json::detail {

bool ReadContext::Fail(std::string_view message) {
  // The path is joined in now because callers pop it as they unwind. Later failures cannot replace
  // the first, most specific message.
  if (_error.empty()) {
    _error = _path.empty() ? std::string(message) : _path + ": " + std::string(message);
  }
  return false;
}

bool ReadContext::Mismatch(std::string_view expected, const Json& found) {
  return Fail("expected " + std::string(expected) + ", found " + std::string(TypeName(found)));
}

std::string_view TypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number with a fraction";
    case Json::value_t::binary:
      return "binary data";
    case Json::value_t::discarded:
      break;
  }
  return "an invalid value";
}

namespace {

// 2^63 and 2^64 as doubles: the first values past the 64-bit integer ranges.
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

bool OutOfRange(const Json& in, ReadContext& ctx, std::string_view what) {
  return ctx.Fail(in.dump() + " is out of range for " + std::string(what));
}

}  // namespace

bool ReadSigned(const Json& in, int64_t min, int64_t max, int64_t& out, ReadContext& ctx, std::string_view what) {
  int64_t value = 0;
  if (in.is_number_unsigned()) {
    const uint64_t raw = in.get<uint64_t>();
    // The parser stores non-negative integers as unsigned, so ordinary positive numbers come this
    // way. The check must precede the cast, which would turn 2^63 into a negative value.
    if (raw > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return OutOfRange(in, ctx, what);
    value = static_cast<int64_t>(raw);
  } else if (in.is_number_integer()) {
    value = in.get<int64_t>();
  } else if (in.is_number_float()) {
    const double raw = in.get<double>();
    // A float with a whole value is accepted: 3.0 reads as 3, while 3.5 fails here.
    if (std::trunc(raw) != raw) return ctx.Fail("expected an integer, found " + in.dump());
    // The largest int64_t has no exact double and would round up to 2^63, so the upper bound is
    // excluded and compared as a power of two. -2^63 is exact and allowed. Casting a double
    // outside this range is undefined.
    if (raw < -kTwoPow63 || raw >= kTwoPow63) return OutOfRange(in, ctx, what);
    value = static_cast<int64_t>(raw);
  } else {
    return ctx.Mismatch("an integer", in);
  }
  // Narrows to the member's own type: for an 8-bit signed member, 200 passes the checks above and
  // stops here.
  if (value < min || value > max) return OutOfRange(in, ctx, what);
  out = value;
  return true;
}

bool ReadUnsigned(const Json& in, uint64_t max, uint64_t& out, ReadContext& ctx, std::string_view what) {
  uint64_t value = 0;
  if (in.is_number_unsigned()) {
    value = in.get<uint64_t>();
  } else if (in.is_number_integer()) {
    // Stored signed only when negative.
    return OutOfRange(in, ctx, what);
  } else if (in.is_number_float()) {
    const double raw = in.get<double>();
    if (std::trunc(raw) != raw) return ctx.Fail("expected an integer, found " + in.dump());
    if (raw < 0 || raw >= kTwoPow64) return OutOfRange(in, ctx, what);
    value = static_cast<uint64_t>(raw);
  } else {
    return ctx.Mismatch("an integer", in);
  }
  if (value > max) return OutOfRange(in, ctx, what);
  out = value;
  return true;
}

bool ParseSignedKey(std::string_view key, int64_t min, int64_t max, int64_t& out) {
  int64_t value = 0;
  // from_chars takes no leading space or plus sign, and the end check demands that the whole key
  // is used, so "12a" and an empty key fail. Leading zeros pass: "07" gives 7.
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (ec != std::errc() || end != key.data() + key.size() || value < min || value > max) return false;
  out = value;
  return true;
}

bool ParseUnsignedKey(std::string_view key, uint64_t max, uint64_t& out) {
  uint64_t value = 0;
  // For an unsigned type from_chars does not accept a minus sign, so "-1" fails instead of
  // wrapping round.
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (ec != std::errc() || end != key.data() + key.size() || value > max) return false;
  out = value;
  return true;
}

namespace {

// Whether `text` opens more than `limit` arrays or objects inside each other,
// counting only brackets outside strings. For text that is valid up to a
// point this is the nesting the parser builds up to that point.
bool NestsDeeperThan(std::string_view text, size_t limit) {
  size_t depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Skips the escaped character, so an escaped quote does not end the string and expose
        // brackets inside it.
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // Depth counts open brackets, not their total: with a limit of 2, "[[],[]]" passes and "[[["
      // stops at the third.
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Json> ParseText(std::string_view text, std::string& error) {
  // The library copies values recursively while it builds ordered objects, so
  // a hostile text nested deep enough would exhaust the stack.
  if (NestsDeeperThan(text, kMaxNestingDepth)) {
    error = "malformed JSON: nested more than " + std::to_string(kMaxNestingDepth) + " levels deep";
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string_view message = e.what();
    if (const auto bracket = message.find("] "); bracket != std::string_view::npos) {
      message.remove_prefix(bracket + 2);
    }
    error = "malformed JSON: " + std::string(message);
  } catch (const std::exception& e) {
    // Catches what is not a syntax error, such as a number too large for a double, which the
    // library reports with another exception type.
    error = std::string("malformed JSON: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace engine::json::detail
