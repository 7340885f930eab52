#pragma once
// Scripted runs: a text file of commands, one a line, that drives the game
// headless or in a window for tests and bug reports.
//
//   # comment                  blank lines and lines starting with '#' are ignored
//   wait SECONDS               wait this much game (scaled) time
//   frames N                   wait N frames
//   tap X Y                    press now, release on the next frame
//   press X Y                  pointer down
//   release X Y                pointer up
//   drag X1 Y1 X2 Y2 SECONDS   press at the start, move each frame, release at the end
//   tap-node PATH              tap the centre of the topmost active node whose
//                              path ends with PATH; the run stops with exit code 3
//                              when there is none, or when a finger could not tap
//                              it there (off the canvas, or under another node)
//   scroll X Y DY              turn the mouse wheel by DY notches at a point
//                              (DY > 0: away from the user, scrolling up)
//   key NAME                   press a key now, release it on the next frame
//                              (space, return, up, down, escape, ...)
//   key-down NAME, key-up NAME hold a key down, let it go
//   focus-lost, focus-gained   the window loses or regains the focus
//   reload-sheets              fetch the balance sheets again and apply them
//   screenshot PATH            save the drawn frame as PNG
//   dump PATH                  write the registered state as JSON
//   log TEXT                   write TEXT to the log
//   quit                       end the run and the program
//
// Coordinates are units of the 1080 x 1920 reference canvas, (0,0) at the
// top-left corner, x to the right and y down; the host maps them to window
// pixels through the scene's canvas.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/draw_target.h"

namespace engine {

inline constexpr float SCRIPT_CANVAS_WIDTH = 1080;
inline constexpr float SCRIPT_CANVAS_HEIGHT = 1920;

enum class ScriptOp {
  Wait,
  Frames,
  Tap,
  Press,
  Release,
  Drag,
  Screenshot,
  Dump,
  Log,
  Quit,
  TapNode,
  Key,
  KeyDown,
  KeyUp,
  Scroll,
  FocusLost,
  FocusGained,
  ReloadSheets
};

struct ScriptCommand {
  ScriptOp op = ScriptOp::Log;
  int line = 0;        // 1-based line of the file
  double seconds = 0;  // Wait, Drag
  long frames = 0;     // Frames
  double delta = 0;    // Scroll: wheel notches
  PointF from;         // Tap, Press, Release, Drag start, Scroll
  PointF to;           // Drag end
  std::string text;    // Screenshot/Dump path, Log text, TapNode path, key name
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::string error;  // "FILE:LINE: what is wrong", empty when the script is good
  bool Ok() const { return error.empty(); }
};

// `file_name` only labels error messages.
ScriptParseResult ParseScript(std::string_view text, std::string_view file_name);
// Reads and parses a script file; an unreadable file is an error too.
ScriptParseResult LoadScriptFile(const std::filesystem::path& path);

}  // namespace engine
