/*
 * Checks the way of a script from its text to the calls it causes. ParseScript turns lines into
 * commands or rejects the script with one message, and ScriptRunner works through the commands
 * over successive Update calls, passing input and screenshots to an IScriptHost and dumps to a
 * StateDump. The ScriptRun fixture joins them: Start parses and builds the runner and must come
 * before RunAll, which steps it. RunAll also advances the frame number that RecordingHost stamps
 * on what it receives, so the tests pin down timing as well as order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/script/script_command.h"
#include "engine/script/script_runner.h"

namespace engine {
namespace {

// The text mixes what an editor may leave in a file: a UTF-8 byte order mark, a CRLF ending, blank
// lines, indented comments, and a last line without a newline. None of these may turn into a
// command or an error.
TEST(ScriptParse, GoodLines) {
  auto result = ParseScript(
      "\xEF\xBB\xBF# a comment\n"
      "\n"
      "  wait 1.5\r\n"
      "frames 3\n"
      "tap 540 960\n"
      "press 0 0\n"
      "release 1080 1920\n"
      "drag 100 200 300 400 0.25\n"
      "screenshot out/shot one.png\n"
      "dump state.json\n"
      "log hello   world\n"
      "log\n"
      "   # indented comment\n"
      "quit",
      "run.txt");
  ASSERT_TRUE(result.Ok()) << result.error;
  const auto& c = result.commands;
  // Fourteen lines, less two comments and one blank line, leave eleven commands.
  ASSERT_EQ(c.size(), 11u);
  EXPECT_EQ(c[0].op, ScriptOp::Wait);
  EXPECT_EQ(c[0].seconds, 1.5);
  // Line numbers count comments and blank lines too, so they match what an editor shows.
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].frames, 3);
  EXPECT_EQ(c[2].op, ScriptOp::Tap);
  EXPECT_EQ(c[2].from, (PointF{540, 960}));
  EXPECT_EQ(c[3].op, ScriptOp::Press);
  EXPECT_EQ(c[4].op, ScriptOp::Release);
  // The far corner (1080, 1920) still counts as part of the canvas.
  EXPECT_EQ(c[4].from, (PointF{1080, 1920}));
  EXPECT_EQ(c[5].op, ScriptOp::Drag);
  EXPECT_EQ(c[5].to, (PointF{300, 400}));
  EXPECT_EQ(c[5].seconds, 0.25);
  // The path is the rest of the line, so it may contain spaces.
  EXPECT_EQ(c[6].text, "out/shot one.png");
  EXPECT_EQ(c[7].op, ScriptOp::Dump);
  // Spaces inside the text are kept as written.
  EXPECT_EQ(c[8].text, "hello   world");
  EXPECT_EQ(c[9].text, "");
  EXPECT_EQ(c[10].op, ScriptOp::Quit);
  EXPECT_EQ(c[10].line, 14);
}

// The messages are compared in full, down to singular and plural ("1 argument", "2 arguments").
// The cases also fix some finer rules: command names are case-sensitive, "nan" is no number
// although common number parsers accept it, and trailing blanks after "dump" don't count as a
// path.
TEST(ScriptParse, MalformedLinesNameFileLineAndProblem) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"jump 1 2", "run.txt:2: unknown command 'jump'"},
      {"wait", "run.txt:2: 'wait' needs 1 number (SECONDS), got 0 arguments"},
      {"wait soon", "run.txt:2: 'wait': 'soon' is not a number"},
      {"wait -1", "run.txt:2: 'wait': seconds must not be negative, got -1"},
      {"wait 1 2", "run.txt:2: 'wait' needs 1 number (SECONDS), got 2 arguments"},
      {"wait nan", "run.txt:2: 'wait': 'nan' is not a number"},
      {"frames 2.5", "run.txt:2: 'frames' needs a whole number from 0, got 2.5"},
      {"frames -1", "run.txt:2: 'frames' needs a whole number from 0, got -1"},
      {"tap 10", "run.txt:2: 'tap' needs 2 numbers (X Y), got 1 argument"},
      {"tap 10 2000", "run.txt:2: 'tap': point (10, 2000) is outside the 1080 x 1920 canvas"},
      {"press -5 10", "run.txt:2: 'press': point (-5, 10) is outside the 1080 x 1920 canvas"},
      {"release 1x 10", "run.txt:2: 'release': '1x' is not a number"},
      {"drag 0 0 10 10", "run.txt:2: 'drag' needs 5 numbers (X1 Y1 X2 Y2 SECONDS), got 4 arguments"},
      {"drag 0 0 10 10 -0.5", "run.txt:2: 'drag': seconds must not be negative, got -0.5"},
      {"screenshot", "run.txt:2: 'screenshot' needs a file path"},
      {"dump   ", "run.txt:2: 'dump' needs a file path"},
      {"quit now", "run.txt:2: 'quit' takes no arguments, got 'now'"},
      {"Wait 1", "run.txt:2: unknown command 'Wait'"},
      {"tap-node", "run.txt:2: 'tap-node' needs one node path"},
      {"tap-node a b", "run.txt:2: 'tap-node' needs one node path"},
      {"key", "run.txt:2: 'key' needs one key name"},
      {"key-down", "run.txt:2: 'key-down' needs one key name"},
      {"key-up space return", "run.txt:2: 'key-up' needs one key name"},
      {"scroll 10 10", "run.txt:2: 'scroll' needs 3 numbers (X Y DY), got 2 arguments"},
      {"scroll 10 2000 1", "run.txt:2: 'scroll': point (10, 2000) is outside the 1080 x 1920 canvas"},
      {"focus-lost now", "run.txt:2: 'focus-lost' takes no arguments, got 'now'"},
  };
  for (const auto& [line, error] : cases) {
    auto result = ParseScript("wait 1\n" + line + "\nquit\n", "run.txt");
    EXPECT_FALSE(result.Ok()) << line;
    EXPECT_EQ(result.error, error) << line;
    // The valid "wait 1" before the error must not be handed out either, so half a script can't be
    // run by mistake.
    EXPECT_TRUE(result.commands.empty()) << line;
  }
}

TEST(ScriptParse, LoadsFilesAndReportsUnreadableOnes) {
  auto dir = std::filesystem::temp_directory_path() / "reelhaven_script_load";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(dir / "ok.txt") << "frames 1\nquit\n";
  auto ok = LoadScriptFile(dir / "ok.txt");
  EXPECT_TRUE(ok.Ok()) << ok.error;
  EXPECT_EQ(ok.commands.size(), 2u);
  auto missing = LoadScriptFile(dir / "missing.txt");
  EXPECT_FALSE(missing.Ok());
  EXPECT_NE(missing.error.find("missing.txt"), std::string::npos);
  // A directory exists but can't be read as a script, so it gets a message of its own instead of
  // passing as an empty file.
  auto directory = LoadScriptFile(dir);
  EXPECT_FALSE(directory.Ok());
  EXPECT_NE(directory.error.find("is a directory"), std::string::npos) << directory.error;
  std::filesystem::remove_all(dir);
}

struct Event {
  int frame;
  ScriptPointer kind;
  PointF at;
  // Compares coordinates exactly, which suits points passed through unchanged. Points interpolated
  // along a drag are compared with a tolerance instead.
  friend bool operator==(const Event&, const Event&) = default;
};

// Notes what the runner asks for, together with the value of frame at that moment. The host never
// advances frame itself; RunAll does so before each update.
class RecordingHost : public IScriptHost {
 public:
  void OnPointer(ScriptPointer kind, PointF point) override { events.push_back({frame, kind, point}); }
  // Gives fixed answers for three cases: "menu/open" is found and can be tapped, "spin" is found
  // but comes with a reason why it can't be reached, and other paths give a default result, which
  // stands for no such node.
  ScriptTapAim AimNode(const std::string& path) override {
    if (path == "menu/open") return {true, {100, 200}, ""};
    if (path == "spin") return {true, {540, -1080}, "/slot/spin at (540, -1080) is off the canvas"};
    return {};
  }
  void OnScroll(PointF point, float notches) override {
    // The casts drop fractions to keep the entries short, as in "5:wheel 540,900 -2".
    inputs.push_back(std::to_string(frame) + ":wheel " + std::to_string(static_cast<int>(point.x)) + "," +
                     std::to_string(static_cast<int>(point.y)) + " " + std::to_string(static_cast<int>(notches)));
  }
  void OnKey(const std::string& name, bool down) override {
    inputs.push_back(std::to_string(frame) + ":" + name + (down ? "+" : "-"));
  }
  void OnFocus(bool gained) override { inputs.push_back(std::to_string(frame) + (gained ? ":focus" : ":blur")); }
  std::vector<std::string> inputs;
  std::string OnScreenshot(const std::string& path) override {
    shots.push_back({frame, path});
    // A text such as "disk full" ends up at the tail of the runner's error message.
    return fail_shots ? "disk full" : "";
  }
  int frame = 0;
  bool fail_shots = false;
  std::vector<Event> events;
  std::vector<std::pair<int, std::string>> shots;
};

// The runner works on the fixture's own host and state, so both can still be set up after Start.
// It is declared last and therefore destroyed first, while they still exist.
class ScriptRun : public ::testing::Test {
 protected:
  ScriptRunner& Start(const std::string& text) {
    auto parsed = ParseScript(text, "t.txt");
    // EXPECT is used because ASSERT needs a function that returns void. A script that fails to
    // parse therefore still yields a runner.
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    _runner = std::make_unique<ScriptRunner>(parsed.commands, "t.txt", _host, _state);
    return *_runner;
  }
  // Runs frames of `dt` until the script ends; returns the frames taken.
  int RunAll(double dt, int limit = 10000) {
    // The limit ends a script that would never finish. It is compared with the host's frame, which
    // carries on from one call to the next unless the host is reset.
    while (!_runner->Finished() && _host.frame < limit) {
      // Counted before the update, so commands run by the first update are stamped with frame 1.
      ++_host.frame;
      _runner->Update(dt);
    }
    return _host.frame;
  }
  RecordingHost _host;
  StateDump _state;
  std::unique_ptr<ScriptRunner> _runner;
};

TEST_F(ScriptRun, WaitsCountGameTimeAndFrames) {
  // The frame in which a wait starts doesn't count towards it: the first shot is taken in frame 1,
  // and 0.1 s at 60 frames a second adds six, giving 7. Sums of 1/60 needn't hit 0.1 exactly, yet
  // rounding must not push the shot to frame 8.
  Start("screenshot a.png\nwait 0.1\nscreenshot b.png\nframes 3\nscreenshot c.png\nwait 0.5\nscreenshot d.png");
  RunAll(1.0 / 60);
  ASSERT_EQ(_host.shots.size(), 4u);
  EXPECT_EQ(_host.shots[0].first, 1);
  EXPECT_EQ(_host.shots[1].first, 7);   // 6 frames of 1/60 s later
  EXPECT_EQ(_host.shots[2].first, 10);  // 3 frames later
  EXPECT_EQ(_host.shots[3].first, 40);  // 30 frames later
  EXPECT_EQ(_host.shots[3].second, "d.png");
  // Running out of commands finishes the script but is not a request to quit.
  EXPECT_FALSE(_runner->QuitRequested());
  EXPECT_TRUE(_runner->Error().empty());
}

TEST_F(ScriptRun, ScaledTimeStretchesWaits) {
  // At time scale 0.5 the frame loop passes half-length frames.
  Start("wait 1\nscreenshot a.png");
  RunAll(0.5 / 60);
  ASSERT_EQ(_host.shots.size(), 1u);
  // Frames of 0.5/60 s need 120 steps to make one second, and the wait begins in frame 1.
  EXPECT_EQ(_host.shots[0].first, 121);
}

TEST_F(ScriptRun, TapsPressesAndDrags) {
  Start("tap 10 20\npress 1 2\nrelease 3 4\ndrag 0 0 100 200 0.05\nquit\nlog never");
  log::Capture capture;
  RunAll(1.0 / 60);
  // A tap holds the pointer down for one frame, so its release comes in frame 2. Commands that
  // take no time follow in that same frame: press, release, and the start of the drag. The drag
  // lasts 0.05 s, which is three frames, so it moves by a third of the way in frames 3, 4 and 5
  // and lets go together with the last move.
  const std::vector<Event> expected{
      {1, ScriptPointer::Down, {10, 20}},
      {2, ScriptPointer::Up, {10, 20}},
      {2, ScriptPointer::Down, {1, 2}},
      {2, ScriptPointer::Up, {3, 4}},
      {2, ScriptPointer::Down, {0, 0}},
      {3, ScriptPointer::Move, {33.333336f, 66.66667f}},
      {4, ScriptPointer::Move, {66.66667f, 133.33334f}},
      {5, ScriptPointer::Move, {100, 200}},
      {5, ScriptPointer::Up, {100, 200}},
  };
  ASSERT_EQ(_host.events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(_host.events[i].frame, expected[i].frame);
    EXPECT_EQ(_host.events[i].kind, expected[i].kind);
    EXPECT_NEAR(_host.events[i].at.x, expected[i].at.x, 1e-3);
    EXPECT_NEAR(_host.events[i].at.y, expected[i].at.y, 1e-3);
  }
  EXPECT_TRUE(_runner->Finished());
  EXPECT_TRUE(_runner->QuitRequested());
  // The quit runs in the frame that ends the drag and costs no frame of its own. The log command
  // after it is never reached.
  EXPECT_EQ(_host.frame, 5);
  EXPECT_FALSE(capture.Contains(log::Level::Info, "never"));
}

TEST_F(ScriptRun, DumpWritesRegisteredStateAndLogWritesText) {
  auto dir = std::filesystem::temp_directory_path() / "reelhaven_script_dump";
  std::filesystem::remove_all(dir);
  // The folder "deep" doesn't exist yet, so the dump has to create it.
  const auto path = (dir / "deep" / "state.json").string();
  Start("dump " + path + "\nlog checkpoint one");
  // Registering after Start works because the runner asks the state for its values when the dump
  // command runs.
  _state.Register("slot", [] { return nlohmann::ordered_json{{"energy", 30}}; });
  // A source that throws must not spoil the dump: its entry becomes null, the message goes to the
  // log, and the other sources are still written.
  _state.Register("broken", []() -> nlohmann::ordered_json { throw std::runtime_error("no map"); });
  _state.Register("economy", [] { return nlohmann::ordered_json{{"coins", 5}}; });
  // Registering a name again replaces its function but keeps its first place, so "slot" is still
  // at the top, now with 31.
  _state.Register("slot", [] { return nlohmann::ordered_json{{"energy", 31}}; });
  log::Capture capture;
  RunAll(1.0 / 60);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(
      text.str(),
      "{\n  \"slot\": {\n    \"energy\": 31\n  },\n  \"broken\": null,\n  \"economy\": {\n    \"coins\": 5\n  }\n}\n");
  EXPECT_TRUE(capture.Contains(log::Level::Error, "no map"));
  EXPECT_TRUE(capture.Contains(log::Level::Info, "checkpoint one"));
  // The failed source is logged but does not count as a failed command, so the run went on to the
  // log line.
  EXPECT_TRUE(_runner->Error().empty());
  // The dump replaces the file whole and leaves no temporary beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "deep"), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(dir);

  StateDump empty;
  // With nothing registered the snapshot is an empty object and not null, which is what a default
  // JSON value would print.
  EXPECT_EQ(empty.Snapshot().dump(), "{}");
}

TEST(StateDumpWrite, ReplacesAnOldDumpWholeAndWritesOutsideTextSafely) {
  auto dir = std::filesystem::temp_directory_path() / "reelhaven_dump_replace";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto path = dir / "state.json";
  // Leaves an older file at the target, closed again at the end of this statement, for the dump to
  // replace.
  std::ofstream(path) << "old dump";
  StateDump dump;
  // A name from outside may hold bytes that are not UTF-8.
  dump.Register("raid", [] { return nlohmann::ordered_json{{"Target", "bad \xff name"}}; });
  EXPECT_EQ(dump.WriteTo(path), "");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The invalid byte comes out as the UTF-8 form of U+FFFD, the replacement character. The JSON
  // library throws on such bytes by default, so the writer has to ask for replacement.
  EXPECT_EQ(text.str(), "{\n  \"raid\": {\n    \"Target\": \"bad \xef\xbf\xbd name\"\n  }\n}\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  // An unwritable target keeps the old dump and reports the failure.
  std::filesystem::create_directories(dir / "taken.json");
  EXPECT_NE(dump.WriteTo(dir / "taken.json"), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.json"));
  // The two entries are state.json and taken.json, so the failed attempt left no temporary file
  // behind either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
  std::filesystem::remove_all(dir);
}

TEST_F(ScriptRun, FailedCommandsStopTheRunWithTheirLine) {
  _host.fail_shots = true;
  Start("frames 1\nscreenshot x.png\nlog after");
  log::Capture capture;
  RunAll(1.0 / 60);
  EXPECT_TRUE(_runner->Finished());
  EXPECT_EQ(_runner->Error(), "t.txt:2: screenshot failed: disk full");
  EXPECT_FALSE(capture.Contains(log::Level::Info, "after"));

  // An ordinary file stands where the dump needs a folder, so creating the path fails.
  auto blocker = std::filesystem::temp_directory_path() / "reelhaven_script_blocker";
  std::ofstream(blocker) << "a file, not a folder";
  // Assigning in place clears the failure switch and sets frame back to 0, while the host object
  // that the runner uses stays the same.
  _host = RecordingHost{};
  Start("dump " + (blocker / "state.json").string());
  RunAll(1.0 / 60);
  EXPECT_NE(_runner->Error().find("t.txt:1: dump failed"), std::string::npos) << _runner->Error();
  std::filesystem::remove(blocker);
}

TEST_F(ScriptRun, TapNodeKeysWheelAndFocus) {
  Start("tap-node menu/open\nkey space\nfocus-lost\nfocus-gained\nkey-down space\nframes 2\nkey-up space\n"
        "scroll 540 900 -2\n");
  // Nothing here depends on seconds, so the frame length of 0.1 has no influence on the result.
  RunAll(0.1);
  EXPECT_TRUE(_runner->Error().empty()) << _runner->Error();
  EXPECT_EQ(_host.events,
            (std::vector<Event>{{1, ScriptPointer::Down, {100, 200}}, {2, ScriptPointer::Up, {100, 200}}}));
  // The key follows the tap's release in frame 2 and comes up one frame later. Both focus changes
  // and the key-down share frame 3; "frames 2" then moves the key-up and the wheel to frame 5.
  EXPECT_EQ(_host.inputs, (std::vector<std::string>{"2:space+", "3:space-", "3:blur", "3:focus", "3:space+",
                                                    "5:space-", "5:wheel 540,900 -2"}));
}

TEST_F(ScriptRun, TapNodeAFingerCannotReachStopsWithCodeThree) {
  Start("tap-node spin\nlog never\n");
  RunAll(0.1);
  // The node was found, so the message passes on the host's own reason instead of saying that
  // there is no such node.
  EXPECT_EQ(_runner->Error(), "t.txt:1: tap-node: /slot/spin at (540, -1080) is off the canvas");
  EXPECT_EQ(_runner->ErrorExitCode(), 3);
  EXPECT_TRUE(_host.events.empty()) << "nothing is tapped";
}

TEST_F(ScriptRun, TapNodeWithoutSuchANodeStopsWithCodeThree) {
  Start("log a\ntap-node popups/close\nlog never\n");
  RunAll(0.1);
  EXPECT_EQ(_runner->Error(), "t.txt:2: tap-node: no active node ends with popups/close");
  EXPECT_EQ(_runner->ErrorExitCode(), 3);
  EXPECT_TRUE(_host.events.empty());
}

TEST_F(ScriptRun, EmptyScriptIsFinishedAtOnce) {
  Start("# nothing\n\n");
  // Holds before the first update, so a loop like the one in RunAll takes no frame for a script
  // without commands.
  EXPECT_TRUE(_runner->Finished());
  EXPECT_FALSE(_runner->QuitRequested());
}

}  // namespace
}  // namespace engine
