// Feeds arbitrary text as a script file. Checks what the parser promises: a
// script is either refused with one error naming a line of the file (and no
// commands), or every command it gives carries a line of the text and values
// inside their ranges.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/script/script_command.h"
#include "engine/script/script_keys.h"
#include "fuzz_targets.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool OnCanvas(engine::PointF p) {
  return p.x >= 0 && p.x <= engine::SCRIPT_CANVAS_WIDTH && p.y >= 0 && p.y <= engine::SCRIPT_CANVAS_HEIGHT;
}

}  // namespace

int fuzz::Script(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  const engine::ScriptParseResult result = engine::ParseScript(text, "fuzz.txt");
  if (!result.Ok()) {
    Check(result.commands.empty());
    Check(result.error.starts_with("fuzz.txt:"));
    // Error lines stay short whatever the offending word was.
    Check(result.error.size() < 512);
    return 0;
  }
  int last = 0;
  for (const engine::ScriptCommand& command : result.commands) {
    Check(command.line > last && command.line <= lines);
    last = command.line;
    Check(command.text.find('\0') == std::string::npos);
    switch (command.op) {
      case engine::ScriptOp::Wait:
        Check(command.seconds >= 0 && std::isfinite(command.seconds));
        break;
      case engine::ScriptOp::Frames:
        Check(command.frames >= 0);
        break;
      case engine::ScriptOp::Tap:
      case engine::ScriptOp::Press:
      case engine::ScriptOp::Release:
        Check(OnCanvas(command.from));
        break;
      case engine::ScriptOp::Drag:
        Check(OnCanvas(command.from) && OnCanvas(command.to) && command.seconds >= 0);
        break;
      case engine::ScriptOp::Key:
        Check(engine::IsScriptKeyName(command.text));
        break;
      case engine::ScriptOp::Screenshot:
      case engine::ScriptOp::Dump:
      case engine::ScriptOp::TapNode:
        Check(!command.text.empty());
        break;
      default:
        break;
    }
  }
  return 0;
}
