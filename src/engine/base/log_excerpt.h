#pragma once
// A piece of outside text (a downloaded body, a field of it) made fit for one
// log line: at most `max_chars` bytes of it, cut on a UTF-8 boundary, with
// control characters written as escapes so that the text cannot start lines
// of its own or drive the terminal. A cut text ends with a note of its full
// length.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::log {

inline constexpr size_t kDefaultExcerptChars = 512;

std::string Excerpt(std::string_view text, size_t max_chars = kDefaultExcerptChars);

}  // namespace engine::log
