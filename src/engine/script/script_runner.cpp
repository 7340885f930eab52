/*
 * Plays a list of commands against a host, frame by frame. Update advances the clock, lets a held
 * command finish through ResumeHeld, then calls Run for one command after another until one holds,
 * fails, quits or the list ends. Run starts a command and, when it needs later frames, records in
 * _hold what ResumeHeld must wait for or send. _held points into _commands, so that list must not
 * change once the runner is built.
 */
#include "engine/script/script_runner.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {
namespace {
// Sums of frame durations carry rounding; a wait counts as over this close.
constexpr double TIME_EPSILON = 1e-9;

// With t = 0.25, a move from x 100 to x 300 gives 150.
PointF Lerp(PointF a, PointF b, double t) {
  return {static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t)};
}
}  // namespace

// The host and the state dump are kept as references and must outlive the runner.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string file_name, IScriptHost& host,
                           const StateDump& state)
    : _commands(std::move(commands)), _file_name(std::move(file_name)), _host(host), _state(state) {
  // An empty script is finished before the first Update, without an error.
  _finished = _commands.empty();
}

void ScriptRunner::Update(double scaled_dt) {
  if (_finished) return;
  ++_frames;
  // A negative step counts as zero, so the clock cannot run backwards. Frames are counted even
  // when the step is zero: in a paused game `frames` goes on while `wait` stands still.
  _time += std::max(0.0, scaled_dt);
  if (_hold != Hold::None) {
    if (!ResumeHeld()) return;
    // Cleared before the loop, which runs only while nothing is held. The command after a finished
    // hold thus starts in this same frame.
    _hold = Hold::None;
    _held = nullptr;
  }
  while (!_finished && _hold == Hold::None) {
    // Reached only when nothing is held, so a tap at the end of the script still sends its release
    // before the run counts as finished.
    if (_next >= _commands.size()) {
      _finished = true;
      break;
    }
    Run(_commands[_next++]);
  }
}

bool ScriptRunner::ResumeHeld() {
  switch (_hold) {
    case Hold::None:
      return true;
    case Hold::Time:
      // Ten steps of 0.1 add up to slightly less than 1, so without the tolerance a wait could
      // last one frame too long.
      return _time + TIME_EPSILON >= _hold_until;
    case Hold::Frames:
      // Run sets this hold only for counts above zero, so the counter cannot wrap. `frames 3`
      // started in frame 10 counts 2, 1, 0 and lets the script go on in frame 13.
      return --_hold_frames_left == 0;
    case Hold::TapRelease:
      _host.OnPointer(ScriptPointer::Up, _tap_point);
      return true;
    case Hold::KeyRelease:
      _host.OnKey(_held->text, false);
      return true;
    case Hold::Drag: {
      double span = _hold_until - _hold_start;
      // A drag of 0 seconds has no span to divide by and goes straight to its end on the frame
      // after the press.
      double t = span <= 0 ? 1.0 : std::clamp((_time - _hold_start) / span, 0.0, 1.0);
      // Snaps to the end under the same tolerance as a wait; otherwise t could stay just below 1
      // and hold the drag for another frame.
      if (_time + TIME_EPSILON >= _hold_until) t = 1.0;
      _host.OnPointer(ScriptPointer::Move, Lerp(_held->from, _held->to, t));
      if (t < 1.0) return false;
      // The last frame sends both a move and the release, the release at the exact end point
      // rather than an interpolated one.
      _host.OnPointer(ScriptPointer::Up, _held->to);
      return true;
    }
  }
  return true;
}

void ScriptRunner::Run(const ScriptCommand& command) {
  switch (command.op) {
    case ScriptOp::Wait:
      if (command.seconds > 0) {
        _hold = Hold::Time;
        _held = &command;
        // Counted from the current clock, not from when the previous wait was due, so overshoot is
        // not made up. With 0.02 steps, a 0.05 wait begun at 0.02 is due at 0.07 and ends at 0.08.
        _hold_until = _time + command.seconds;
      }
      break;
    case ScriptOp::Frames:
      if (command.frames > 0) {
        _hold = Hold::Frames;
        _held = &command;
        _hold_frames_left = static_cast<size_t>(command.frames);
      }
      break;
    case ScriptOp::Tap:
      _host.OnPointer(ScriptPointer::Down, command.from);
      _hold = Hold::TapRelease;
      _held = &command;
      // Kept apart from the command because tap-node shares this hold, and its point comes from
      // the host, not from command.from.
      _tap_point = command.from;
      break;
    case ScriptOp::TapNode: {
      // The aim is taken once. The release goes to the same point even if the node has moved by
      // the next frame.
      const ScriptTapAim aim = _host.AimNode(command.text);
      // A host that keeps the default AimNode ends up here, since that reports nothing found.
      if (!aim.found) {
        Fail(command, "tap-node: no active node ends with " + command.text, SCRIPT_NO_NODE_EXIT_CODE);
        break;
      }
      if (!aim.refusal.empty()) {
        Fail(command, "tap-node: " + aim.refusal, SCRIPT_NO_NODE_EXIT_CODE);
        break;
      }
      _host.OnPointer(ScriptPointer::Down, aim.point);
      _hold = Hold::TapRelease;
      _held = &command;
      _tap_point = aim.point;
      break;
    }
    case ScriptOp::Scroll:
      _host.OnScroll(command.from, static_cast<float>(command.delta));
      break;
    case ScriptOp::KeyDown:
    case ScriptOp::KeyUp:
      _host.OnKey(command.text, command.op == ScriptOp::KeyDown);
      break;
    case ScriptOp::Key:
      _host.OnKey(command.text, true);
      _hold = Hold::KeyRelease;
      _held = &command;
      break;
    case ScriptOp::FocusLost:
    case ScriptOp::FocusGained:
      _host.OnFocus(command.op == ScriptOp::FocusGained);
      break;
    case ScriptOp::ReloadSheets:
      _host.OnReloadSheets();
      break;
    case ScriptOp::Press:
      _host.OnPointer(ScriptPointer::Down, command.from);
      break;
    case ScriptOp::Release:
      _host.OnPointer(ScriptPointer::Up, command.from);
      break;
    case ScriptOp::Drag:
      _host.OnPointer(ScriptPointer::Down, command.from);
      _hold = Hold::Drag;
      _held = &command;
      _hold_start = _time;
      _hold_until = _time + command.seconds;
      break;
    case ScriptOp::Screenshot: {
      std::string error = _host.OnScreenshot(command.text);
      if (!error.empty())
        Fail(command, "screenshot failed: " + error);
      else
        _host.OnScriptFile(command.text, true);
      break;
    }
    case ScriptOp::Dump: {
      std::string error = _state.WriteTo(command.text);
      if (!error.empty())
        Fail(command, "dump failed: " + error);
      else
        _host.OnScriptFile(command.text, false);
      break;
    }
    case ScriptOp::Log:
      log::Info(command.text);
      break;
    case ScriptOp::Quit:
      // Tells a requested quit from a script that simply ran out; both set _finished, and commands
      // after the quit do not run.
      _quit = true;
      _finished = true;
      break;
  }
}

// Records the failure and ends the run. Setting _finished stops the loop in Update, so no later
// command can overwrite the error or the exit code.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& what, int exit_code) {
  _error = fmt::format("{}:{}: {}", _file_name, command.line, what);
  _exit_code = exit_code;
  log::Error(_error);
  _finished = true;
}

}  // namespace engine
