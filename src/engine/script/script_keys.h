#pragma once
// The key names a script may press: the lower-case names the desktop program
// gives keys (as SDL names them), so that a slip such as "key zzzz" stops
// the run at its line instead of pressing nothing.

#include <string_view>

namespace engine {

bool IsScriptKeyName(std::string_view name);

}  // namespace engine
