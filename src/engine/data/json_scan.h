#pragma once
// A lenient look at JSON text that a strict parse refused: it finds the
// members of an object without judging their values, so that one damaged
// value (a byte that is not UTF-8, a broken number) costs only that value.
// Bytes that are not UTF-8 pass through unchanged; nothing is decoded but
// member names and, on request, string literals.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

// One member of an object: its name and the text of its value, as written.
struct ScannedMember {
  std::string name;
  std::string_view value;
};

// The members of the object `text` holds, in written order; nothing when
// `text` is not an object whose members can be told apart (an unclosed
// string or bracket, a missing colon or comma).
std::optional<std::vector<ScannedMember>> ScanObject(std::string_view text);

// The content of the string literal `literal` (with its quotes), escapes
// decoded and other bytes kept as they are; nothing when it is no string
// literal or holds a broken escape.
std::optional<std::string> DecodeStringLiteral(std::string_view literal);

}  // namespace engine::json
