// The game in a real window on a virtual X display (Xvfb): the script's keys
// go through the window's event queue as a keyboard's do, and an on-screen
// ad waits for the player's close instead of closing by itself. Skipped,
// saying why, where no virtual display can be started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/scripted_rig.h"

extern char** environ;

namespace {

using test_support::ScriptedGame;

// An Xvfb server of its own for the test's lifetime; Display() is empty when
// none could be started (no Xvfb installed, or it failed).
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    // Xvfb writes the display number it picked to the given descriptor.
    std::vector<std::string> args{"Xvfb",      "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                                  "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      _pid = 0;
      close(fds[0]);
      return;
    }
    // Waits for the server's answer (a loaded machine may take a while); an
    // exit closes the pipe and ends the wait at once.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) _display = ":" + number;
  }
  ~VirtualDisplay() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& Display() const { return _display; }

 private:
  pid_t _pid = 0;
  std::string _display;
};

// The game in a window on `display`, playing `script`, with `config` as the
// override file. The display libraries (X11, D-Bus) keep allocations to the
// end of the process that LeakSanitizer would report as the game's; leak
// checks stay on in the headless runs, which run the same game code.
test_support::ProgramResult RunInWindow(const ScriptedGame& game, const std::string& display, const std::string& config,
                                        const std::string& script) {
  std::ofstream(game.At("window_config.json")) << config;
  std::ofstream(game.At("window_script.txt")) << script;
  const char* asan = std::getenv("ASAN_OPTIONS");
  return test_support::RunGame({"--fixed-dt", "0.02", "--seed", "1", "--data-dir", game.DataDir().string(), "--config",
                                game.At("window_config.json"), "--script", game.At("window_script.txt")},
                               {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0"});
}

class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (_display.Display().empty())
      GTEST_SKIP() << "no virtual display: Xvfb is not installed or did not start (scripts/install-deps installs it)";
    ASSERT_TRUE(_game.SkipIntro());
  }

  VirtualDisplay _display;
  ScriptedGame _game;
};

TEST_F(WindowRun, ScriptKeysMoveTheScreensOpenTheMenuAndSpin) {
  const auto d = [&](const char* name) { return _game.At(std::string(name) + ".json"); };
  const auto run = RunInWindow(_game, _display.Display(), R"({"UrlTimeServer": [], "SheetsServiceBase": ""})",
                               "frames 3\nkey up\nwait 0.8\ndump " + d("up") +
                                   "\n"
                                   "key escape\nwait 0.8\ndump " +
                                   d("menu") +
                                   "\n"
                                   "key escape\nwait 0.5\ndump " +
                                   d("closed") +
                                   "\n"
                                   "key down\nwait 0.8\nkey space\nwait 0.5\ndump " +
                                   d("spun") + "\n");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  ASSERT_NE(run.output.find("started (window)"), std::string::npos) << run.output;
  EXPECT_EQ(_game.Dump("up")["ScrollArea"]["Screen"], "Fortune") << "up moves as a finger moving down";
  EXPECT_EQ(_game.Dump("menu")["MenuPanel"]["Open"], true) << "escape opens the menu when nothing is open";
  EXPECT_EQ(_game.Dump("closed")["MenuPanel"]["Open"], false) << "and closes it";
  const auto spun = _game.Dump("spun");
  EXPECT_EQ(spun["ScrollArea"]["Screen"], "Slot");
  EXPECT_LT(spun["SlotManager"]["Energy"].get<int>(), 50) << "space pressed the spin button";
  // The swipe back redraws whole frames; the turning reels only their part.
  const auto& frames = spun["Frames"];
  EXPECT_GE(frames["Partial"].get<int>(), 5) << frames;
  EXPECT_LT(frames["Partial"].get<int>(), frames["Drawn"].get<int>()) << frames;
}

TEST_F(WindowRun, TheFirstFrameRasterisesWhatItShowsAndTheScreensBesideItFollowInTheBackground) {
  const auto d = [&](const char* name) { return _game.At(std::string(name) + ".json"); };
  const auto run = RunInWindow(_game, _display.Display(), R"({"UrlTimeServer": [], "SheetsServiceBase": ""})",
                               "wait 3\ndump " + d("settled") + "\nkey down\nwait 0.8\ndump " + d("village") +
                                   "\nkey up\nwait 0.8\nkey up\nwait 0.8\ndump " + d("wheel") + "\n");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::smatch line = [&] {
    std::smatch m;
    static const std::regex pattern("Rasterised (\\d+) pictures of the first frame .*; (\\d+) more in the background");
    std::regex_search(run.output, m, pattern);
    return m;
  }();
  ASSERT_FALSE(line.empty()) << run.output;
  EXPECT_GT(std::stoi(line[1]), 0) << "the slot screen's pictures are made for the first frame";
  EXPECT_GT(std::stoi(line[2]), 0) << "the village's and the wheel's are not: they follow in the background";
  const auto settled = _game.Dump("settled")["Pictures"];
  EXPECT_EQ(settled["Pending"], 0) << settled;
  EXPECT_GE(settled["Made"].get<int>(), std::stoi(line[1]) + std::stoi(line[2])) << settled;
  // The swipes bring in screens made ahead: no frame waits for a picture.
  EXPECT_EQ(_game.Dump("village")["ScrollArea"]["Screen"], "Game");
  const auto wheel = _game.Dump("wheel");
  EXPECT_EQ(wheel["ScrollArea"]["Screen"], "Fortune");
  EXPECT_EQ(wheel["Pictures"]["MadeInFrame"], 0) << wheel["Pictures"];
}

TEST_F(WindowRun, AnOnScreenAdWaitsForTheCloseAndARewardedOnePaysAtTheEnd) {
  ASSERT_TRUE(_game.EditSave("SlotSaveData", [](nlohmann::json& r) { r["_energy"] = 2; }));
  ASSERT_TRUE(_game.EditSave("EconomySaveData", [](nlohmann::json& r) { r["Multi"] = 3; }));
  // The demo ad SDK, quick: ready within a second, a two-second video.
  const std::string config = R"({"UrlTimeServer": [], "SheetsServiceBase": "",
      "Ads": {"Wrapper": "demo", "Demo": {"InitializeSeconds": 0.2, "RewardedLoadSeconds": 0.5,
                                          "RewardedSeconds": 2}}})";
  const auto run = RunInWindow(_game, _display.Display(), config,
                               "wait 1.5\ntap-node spin_button\nwait 0.5\ntap-node energy_offer_watch\nwait 3\n"
                               "screenshot " +
                                   _game.At("ad.png") + "\ndump " + _game.At("ad.json") +
                                   "\ntap-node AdCard/close\nwait 0.5\ndump " + _game.At("paid.json") + "\n");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto ad = _game.Dump("ad");
  EXPECT_FALSE(test_support::SceneNode(ad, "/overlay/ads/AdCard/close").is_null())
      << "past its end the card stays, with its close control";
  EXPECT_EQ(ad["SlotManager"]["Energy"], 2) << "nothing paid before the close";
  EXPECT_EQ(_game.Dump("paid")["SlotManager"]["Energy"], 2 + 5);
  EXPECT_TRUE(test_support::SceneNode(_game.Dump("paid"), "/overlay/ads/AdCard").is_null());
}

}  // namespace
