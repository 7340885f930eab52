#pragma once
// Plays a parsed script against the running game, one step per frame.
// Instant commands (press, release, screenshot, dump, log) run back to back in
// the same frame; wait, frames, the release half of a tap and a drag hold the
// script until their time has come.

#include <string>
#include <vector>

#include "engine/data/state_dump.h"
#include "engine/scene/draw_target.h"
#include "engine/script/script_command.h"

namespace engine {

enum class ScriptPointer { Down, Move, Up };

// Where `tap-node` would tap (see engine/scene/tap_aim.h).
struct ScriptTapAim {
  bool found = false;   // an active node ends with the path
  PointF point;         // its centre, reference units (top-left origin)
  std::string refusal;  // why a finger could not tap it there; empty when it can
};

// What the runner asks of the game.
class IScriptHost {
 public:
  virtual ~IScriptHost() = default;
  // `reference_point` is in reference-canvas units (see script_command.h).
  virtual void OnPointer(ScriptPointer kind, PointF reference_point) = 0;
  // Draws the frame as it stands and saves it as PNG, before the commands
  // that follow in the same frame; returns an error text, empty on success.
  virtual std::string OnScreenshot(const std::string& path) = 0;
  // The topmost active node whose path ends with `path`: its centre and
  // whether a tap there reaches it.
  virtual ScriptTapAim AimNode(const std::string& path) {
    (void)path;
    return {};
  }
  // The mouse wheel turned by `notches` at a point (reference units).
  virtual void OnScroll(PointF reference_point, float notches) {
    (void)reference_point;
    (void)notches;
  }
  // A key by name, pressed (down) or released.
  virtual void OnKey(const std::string& name, bool down) {
    (void)name;
    (void)down;
  }
  // The window lost (false) or regained (true) the focus.
  virtual void OnFocus(bool gained) { (void)gained; }
  // A `dump` or `screenshot` command wrote `path` (`screenshot` true for a
  // picture); the browser build shows it in the page.
  virtual void OnScriptFile(const std::string& path, bool screenshot) {
    (void)path;
    (void)screenshot;
  }
  // Fetch the balance sheets again (`reload-sheets`).
  virtual void OnReloadSheets() {}
};

// Exit code of a run that stopped because `tap-node` found no node, or one a
// finger could not tap.
inline constexpr int SCRIPT_NO_NODE_EXIT_CODE = 3;

class ScriptRunner {
 public:
  ScriptRunner(std::vector<ScriptCommand> commands, std::string file_name, IScriptHost& host, const StateDump& state);

  // Advances the script by one frame of `scaled_dt` game seconds.
  void Update(double scaled_dt);

  // Every command has run, `quit` was reached, or a command failed.
  bool Finished() const { return _finished; }
  bool QuitRequested() const { return _quit; }
  // "FILE:LINE: what went wrong" when a command failed, else empty.
  const std::string& Error() const { return _error; }
  // The process exit code for the failure: 2, or 3 for a missing node.
  int ErrorExitCode() const { return _exit_code; }
  double Time() const { return _time; }
  size_t FrameCount() const { return _frames; }

 private:
  enum class Hold { None, Time, Frames, TapRelease, Drag, KeyRelease };
  // Resolves the held command; returns true when it is done.
  bool ResumeHeld();
  void Run(const ScriptCommand& command);
  void Fail(const ScriptCommand& command, const std::string& what, int exit_code = 2);

  std::vector<ScriptCommand> _commands;
  std::string _file_name;
  IScriptHost& _host;
  const StateDump& _state;
  size_t _next = 0;
  double _time = 0;
  size_t _frames = 0;

  Hold _hold = Hold::None;
  const ScriptCommand* _held = nullptr;
  double _hold_start = 0;
  double _hold_until = 0;
  PointF _tap_point;  // where the held tap releases
  size_t _hold_frames_left = 0;

  bool _finished = false;
  bool _quit = false;
  std::string _error;
  int _exit_code = 2;
};

}  // namespace engine
