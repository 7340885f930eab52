#include "engine/script/script_keys.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, 27> NAMED = {
    "space",  "return", "escape", "backspace", "tab",      "delete", "insert", "home", "end",
    "pageup", "pagedown", "up",   "down",      "left",     "right",  "f1",     "f2",   "f3",
    "f4",     "f5",     "f6",     "f7",        "f8",       "f9",     "f10",    "f11",  "f12"};

}  // namespace

bool IsScriptKeyName(std::string_view name) {
  // One printable character: a letter, a digit or a punctuation key.
  if (name.size() == 1) {
    const char c = name[0];
    return c > ' ' && c < 0x7F && !(c >= 'A' && c <= 'Z');
  }
  return std::find(NAMED.begin(), NAMED.end(), name) != NAMED.end();
}

}  // namespace engine
