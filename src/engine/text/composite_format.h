#pragma once
// Composite formats as the game's texts write them: "{0}" is the first
// argument, "{1:d2}" the second as a whole number of at least two digits
// ("05"), "{{" and "}}" are literal braces. Arguments are whole numbers or
// texts.
//
//   engine::FormatComposite("Free spin in {0:d2}:{1:d2}", {3, 7}) == "Free spin in 03:07"
//   engine::CompositePlaceholders("{1} of {0:d2}") == {"{0:d2}", "{1}"}

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using FormatArg = std::variant<int64_t, std::string>;

// The placeholders of `format`, each written as "{index}" or
// "{index:format}"; nullopt (and `error` set) when a brace is unbalanced, an
// index is not a number or a format is not dN.
std::optional<std::multiset<std::string>> CompositePlaceholders(std::string_view format, std::string* error = nullptr);

// `format` with its placeholders replaced; a placeholder past the arguments
// stays as written, and a malformed format is returned as it is.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

}  // namespace engine
