#pragma once
// Values read from the save store are outside bytes: a damaged or edited
// file may hold any number. Each owner keeps what it loads inside the range
// its rules allow, with one error line per field that had to move.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrix {

// Moves `value` into [low, high]; logs "<owner>: the stored <field> <value>
// is outside <low> to <high>; <result> is used" when it moved. True when it
// moved.
bool ClampStored(std::string_view owner, std::string_view field, int32_t& value, int32_t low,
                 int32_t high = std::numeric_limits<int32_t>::max());

// ClampStored for every entry of a list, the field named "<field>[<index>]".
bool ClampStoredEach(std::string_view owner, std::string_view field, std::vector<int32_t>& values, int32_t low,
                     int32_t high = std::numeric_limits<int32_t>::max());

// Cuts `text` to at most `maxBytes` bytes at a character boundary of UTF-8;
// logs "<owner>: the stored <field> has <n> bytes, more than <maxBytes>; it
// is cut" when it did. True when it cut.
bool CutStored(std::string_view owner, std::string_view field, std::string& text, size_t maxBytes);

}  // namespace Tavrix
