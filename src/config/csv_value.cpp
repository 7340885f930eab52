/*
 * Turns the text of one cell into an int or a float, accepting it only when the whole trimmed text
 * is used up. Integers are checked digit by digit and then range-checked in a wider type. Floats
 * are first rewritten from the given NumberFormat into a plain form, with digit groups checked on
 * the way, then converted as a double and narrowed. On failure the caller's error text is set,
 * quoting the untrimmed cell; on success it is left as it was.
 */
#include "config/csv_value.h"

#include "engine/base/number_chars.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

namespace Tavrix::Config {
namespace {

// A fixed ASCII set, so trimming does not depend on the C locale as std::isspace would.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t CountDigits(std::string_view text, size_t from) {
  size_t end = from;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - from;
}

// True when the digit groups (sizes from the left) follow the locale's
// grouping: the rightmost group has grouping[0] digits, the next grouping[1],
// the last size repeating; the leftmost group may be shorter but not empty.
bool GroupsFitGrouping(const std::vector<size_t>& groups, const std::string& grouping) {
  if (grouping.empty()) return false;
  size_t rule = 0;
  for (size_t i = groups.size(); i-- > 1;) {
    const auto size = static_cast<unsigned char>(grouping[rule]);
    // CHAR_MAX in a grouping means that no further grouping follows, so a separator to the left of
    // such a group is refused.
    if (size == 0 || size == static_cast<unsigned char>(CHAR_MAX) || groups[i] != size) return false;
    if (rule + 1 < grouping.size()) ++rule;
  }
  // With grouping sizes 3, 2 the text 12,34,567 has groups 2, 2, 3: the loop matches the 3 and the
  // middle 2, and the leftmost group is then held to the last size as a maximum.
  const auto first_max = static_cast<unsigned char>(grouping[rule]);
  return groups.front() >= 1 && groups.front() <= first_max;
}

// Roughly the power of ten of the first significant digit of a plain number
// text ("-123.4e5" -> 7), for telling underflow from overflow.
long long DecimalMagnitude(std::string_view plain) {
  const size_t e = plain.find('e');
  const std::string_view mantissa = plain.substr(0, e);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view exp_text = plain.substr(e + 1);
    const bool negative = !exp_text.empty() && exp_text.front() == '-';
    if (negative) exp_text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
    // An exponent too long for long long becomes a quarter of the maximum: still huge, but with
    // room to add the digit position without overflow.
    if (ec != std::errc()) exponent = std::numeric_limits<long long>::max() / 4;
    if (negative) exponent = -exponent;
  }
  const size_t point = mantissa.find('.');
  const size_t int_end = point == std::string_view::npos ? mantissa.size() : point;
  const size_t start = mantissa.empty() || mantissa[0] != '-' ? 0 : 1;
  // Power of ten of the digit at i, starting with the first.
  long long position = static_cast<long long>(int_end - start) - 1;
  for (size_t i = start; i < mantissa.size(); ++i) {
    if (mantissa[i] == '.') continue;
    // For 0.005 the position starts at 0 and drops by one with each zero, so the 5 is met at -3.
    if (mantissa[i] != '0') return position + exponent;
    --position;
  }
  // Negative, so that the caller counts a zero as too small and not as too large.
  return -1;  // all zeros
}

}  // namespace

std::string_view TrimCsvSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int32_t> ReadCsvInt(std::string_view text, std::string& error) {
  std::string_view body = TrimCsvSpace(text);
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  // Comes before the conversion, so that a failure there can only mean overflow. It also refuses
  // an empty text and a second sign.
  if (body.empty() || CountDigits(body, 0) != body.size()) {
    error = fmt::format("'{}' is not an integer", text);
    return std::nullopt;
  }
  // Read the magnitude wide, so that "-2147483648" fits.
  uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (ec != std::errc() || end != body.data() + body.size() || magnitude > limit) {
    error = fmt::format("'{}' is out of range for int", text);
    return std::nullopt;
  }
  // Negated as int64_t because 2147483648, which is allowed after a minus, does not fit int32_t
  // until the sign is applied.
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
}

std::optional<float> ReadCsvFloat(std::string_view text, const NumberFormat& format, std::string& error) {
  const auto fail = [&] {
    error = fmt::format("'{}' is not a number", text);
    return std::nullopt;
  };
  const std::string_view body = TrimCsvSpace(text);
  // Rewritten as sign, digits, '.', digits, 'e', sign, digits for the
  // locale-independent conversion below.
  std::string plain;
  plain.reserve(body.size());
  size_t pos = 0;
  if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) {
    // A plus is dropped and only a minus is copied; the digit count below and DecimalMagnitude
    // look for no other sign.
    if (body[pos] == '-') plain.push_back('-');
    ++pos;
  }
  std::vector<size_t> groups;
  groups.push_back(CountDigits(body, pos));
  plain.append(body.substr(pos, groups.back()));
  pos += groups.back();
  const std::string& sep = format.GroupSeparator;
  // A separator is taken only when a digit follows. With a comma as separator and a point for
  // decimals, the comma in "1," stays unread and fails the end check.
  while (!sep.empty() && body.substr(pos, sep.size()) == sep && CountDigits(body, pos + sep.size()) > 0) {
    pos += sep.size();
    groups.push_back(CountDigits(body, pos));
    plain.append(body.substr(pos, groups.back()));
    pos += groups.back();
  }
  // Keeps a decimal comma from vanishing: where the comma groups by threes, "1,5" gives groups 1
  // and 1 and is refused, not read as 15. Digits without separators form one group and skip the
  // check.
  if (groups.size() > 1 && !GroupsFitGrouping(groups, format.Grouping)) return fail();
  size_t digits = plain.size() - (plain.empty() || plain[0] != '-' ? 0 : 1);
  if (!format.DecimalPoint.empty() && body.substr(pos, format.DecimalPoint.size()) == format.DecimalPoint) {
    pos += format.DecimalPoint.size();
    const size_t fraction = CountDigits(body, pos);
    plain.push_back('.');
    plain.append(body.substr(pos, fraction));
    pos += fraction;
    digits += fraction;
  }
  // Digits may be missing on one side of the decimal point but not on both, so a lone sign or
  // point fails here.
  if (digits == 0) return fail();
  if (pos < body.size() && (body[pos] == 'e' || body[pos] == 'E')) {
    size_t exp = pos + 1;
    std::string exponent = "e";
    if (exp < body.size() && (body[exp] == '+' || body[exp] == '-')) {
      if (body[exp] == '-') exponent.push_back('-');
      ++exp;
    }
    const size_t exp_digits = CountDigits(body, exp);
    if (exp_digits == 0) return fail();
    exponent.append(body.substr(exp, exp_digits));
    plain += exponent;
    pos = exp + exp_digits;
  }
  // Anything left over, such as the unit in "12kg", makes the whole text unreadable; no leading
  // part is accepted.
  if (pos != body.size()) return fail();

  double value = 0;
  const auto [end, ec] = engine::FromChars(plain.data(), plain.data() + plain.size(), value);
  // The conversion reports both extremes alike, so the sign of the magnitude decides: 1e-400 gives
  // -400 and reads as zero, 1e400 gives 400 and is an error.
  if (ec == std::errc::result_out_of_range) {
    // Too small for a double reads as zero; too large does not fit.
    if (DecimalMagnitude(plain) < 0) return 0.0f;
    error = fmt::format("'{}' is out of range for float", text);
    return std::nullopt;
  }
  if (ec != std::errc() || end != plain.data() + plain.size()) return fail();
  // A double holds more than a float, so 1e39 converts above without error and has to be refused
  // here, before the cast.
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    error = fmt::format("'{}' is out of range for float", text);
    return std::nullopt;
  }
  return static_cast<float>(value);
}

}  // namespace Tavrix::Config
