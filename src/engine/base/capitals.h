#pragma once
// Capital letters of a UTF-8 text, for styles drawn in capitals (the kit's
// buttons): Latin (with Latin-1 and Latin Extended-A), Greek and Cyrillic
// letters take their capital form, "ß" becomes "SS"; everything else, and
// any broken byte, stays as it is.
//
//   ToCapitals("Got it!") == "GOT IT!";  ToCapitals("Купить") == "КУПИТЬ"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

std::string ToCapitals(std::string_view utf8);

// Whether code point `cp` is a Cyrillic small letter (one that has a capital).
bool IsCyrillicSmall(uint32_t cp);

}  // namespace engine
