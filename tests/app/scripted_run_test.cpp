// The game driven headless by a script: screenshots, state dumps, errors.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

#include "support/program_runner.h"
#include "support/scripted_rig.h"
#include "support/temp_dir.h"

namespace {

using test_support::RunGame;
using test_support::TempDir;

// Plain ints, so that -1 can mark a missing picture outside the range 0 to 255.
struct Rgb {
  int r, g, b;
};

// Colour of one pixel of a PNG file.
Rgb PixelAt(const std::filesystem::path& png, int x, int y) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(png.string().c_str()), SDL_FreeSurface);
  EXPECT_NE(loaded, nullptr) << png;
  // The failure is already recorded above. Returning here avoids reading a null surface, and both
  // surfaces are freed by their pointers on each way out.
  if (!loaded) return {-1, -1, -1};
  // Converted so that each pixel is four bytes in the order red, green, blue, alpha, whatever
  // format the PNG was loaded in and whatever the machine's byte order.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  // Rows are stepped by pitch, the length of a row in bytes, which may be larger than the width
  // times four.
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  const uint8_t* p = row + x * 4;
  return {p[0], p[1], p[2]};
}

// Runs the game headless on `script` with no time services (so nothing
// leaves the machine) and a fresh data directory.
test_support::ProgramResult RunScript(const TempDir& dir, const std::string& script) {
  std::ofstream(dir.Path() / "script.txt") << script;
  std::ofstream(dir.Path() / "offline.json") << R"({"UrlTimeServer": [], "SheetsServiceBase": ""})";
  // The fixed time step and seed make two runs of one script comparable. A second call with the
  // same directory uses the same data directory again.
  return RunGame({"--headless", "--fixed-dt", "0.02", "--seed", "5", "--data-dir", (dir.Path() / "data").string(),
                  "--config", (dir.Path() / "offline.json").string(), "--script",
                  (dir.Path() / "script.txt").string()});
}

TEST(ScriptedRun, ScreenshotShowsTheMainScene) {
  TempDir dir;
  const auto shot = dir.Path() / "shots" / "start.png";
  auto result =
      RunScript(dir, "# first frames\nframes 3\nwait 0.2\nscreenshot " + shot.string() + "\nlog done\nquit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_NE(result.output.find("done"), std::string::npos);
  // 540 x 960 window: the canvas is drawn at half scale. The game starts
  // on the slot screen, under the header's wooden bar with the green menu
  // button at its left.
  const Rgb menu = PixelAt(shot, 47, 56);
  EXPECT_GT(menu.g, menu.r + 40) << "the menu button is green";
  EXPECT_GT(menu.g, menu.b + 40);
  // Right of the header's counters.
  const Rgb wood = PixelAt(shot, 525, 40);
  EXPECT_GT(wood.r, wood.g) << "the bar is wood-brown";
  EXPECT_GT(wood.g, wood.b);
  EXPECT_GT(wood.r, 90);
}

TEST(ScriptedRun, SceneDumpAndTapNode) {
  TempDir dir;
  const auto dump = dir.Path() / "state.json";
  auto result = RunScript(dir, "frames 2\ndump " + dump.string() + "\ntap-node slot/to_game\nframes 2\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  std::ifstream in(dump);
  const auto state = nlohmann::json::parse(in);
  bool slot_found = false;
  for (const auto& node : state["Scene"])
    if (node["Path"] == "/screens/column/slot") slot_found = node["Rect"] == nlohmann::json{0, 0, 1080, 1920};
  EXPECT_TRUE(slot_found) << "the game starts on the slot screen: " << state["Scene"].dump();
  EXPECT_TRUE(state.contains("LockManager"));
  EXPECT_TRUE(state.contains("QueueManager"));
  EXPECT_TRUE(state["LockManager"]["Held"].is_object());

  result = RunScript(dir, "frames 1\ntap-node no/such/node\n");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  EXPECT_NE(result.output.find("script.txt:2: tap-node: no active node ends with no/such/node"), std::string::npos)
      << result.output;
}

// Only where a finger can reach: not a screen off the canvas, nor a node
// that another one covers.
TEST(ScriptedRun, TapNodeRefusesWhatNoFingerCanTap) {
  TempDir dir;
  const std::pair<const char*, const char*> cases[] = {
      {"game/to_slot", "script.txt:2: tap-node: /screens/column/game/to_slot at (990, 2880) is off the canvas"},
      {"column/slot",
       "script.txt:2: tap-node: /screens/column/slot at (540, 960) is covered: a tap there reaches /screens/column/swipe"},
  };
  for (const auto& [node, error] : cases) {
    const auto result = RunScript(dir, std::string("frames 2\ntap-node ") + node + "\n");
    EXPECT_EQ(result.exit_code, 3) << result.output;
    EXPECT_NE(result.output.find(error), std::string::npos) << result.output;
  }
}

TEST(ScriptedRun, SameScriptSameSeedSameScreenshots) {
  // Two directories, so that the second run does not start from the save of the first.
  TempDir a, b;
  const std::string script = "frames 2\ntap 540 960\nwait 0.5\nscreenshot shot.png\n";
  for (TempDir* dir : {&a, &b}) {
    auto text = script;
    // Replaces the 8 characters of "shot.png" with a full path, so each run saves into its own
    // directory while the commands stay the same.
    text.replace(text.find("shot.png"), 8, (dir->Path() / "shot.png").string());
    ASSERT_EQ(RunScript(*dir, text).exit_code, 0);
  }
  std::ifstream fa(a.Path() / "shot.png", std::ios::binary), fb(b.Path() / "shot.png", std::ios::binary);
  const std::string bytes_a((std::istreambuf_iterator<char>(fa)), {});
  const std::string bytes_b((std::istreambuf_iterator<char>(fb)), {});
  // Two missing files would both read as empty and compare equal, so one of them has to have
  // content.
  EXPECT_FALSE(bytes_a.empty());
  EXPECT_EQ(bytes_a, bytes_b);
}

// A screenshot shows the frame as it stands at its line, as a dump does: the
// spin that a tap right after it starts is not in the picture.
TEST(ScriptedRun, AScreenshotComesBeforeTheCommandsAfterIt) {
  test_support::ScriptedGame alone, tapped;
  ASSERT_TRUE(alone.SkipIntro());
  ASSERT_TRUE(tapped.SkipIntro());
  ASSERT_EQ(alone.Run("frames 5\nscreenshot " + alone.At("shot.png") + "\nframes 1\n").exit_code, 0);
  // Both scripts match up to the screenshot line. If the picture were put off until the next
  // frame, this one would show the started spin and differ from the other.
  const auto run = tapped.Run("frames 5\nscreenshot " + tapped.At("shot.png") + "\ntap-node spin_button\nframes 1\n");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::string before = test_support::ReadFileBytes(alone.At("shot.png"));
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(before, test_support::ReadFileBytes(tapped.At("shot.png")));
}

TEST(ScriptedRun, DumpWritesTheManagersState) {
  TempDir dir;
  const auto dump = dir.Path() / "state.json";
  auto result = RunScript(dir, "frames 5\ndump " + dump.string() + "\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  std::ifstream in(dump);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("\"EconomyManager\""), std::string::npos) << text;
  // The soft money a new save starts with, so the dump carries live values and not just the
  // managers' names.
  EXPECT_NE(text.find("70000"), std::string::npos) << text;
}

TEST(ScriptedRun, MalformedLineStopsWithItsNumberAndCodeTwo) {
  TempDir dir;
  // "soon" is not a number. The faulty line is the second, and the message has to give that
  // number.
  auto result = RunScript(dir, "frames 2\nwait soon\nquit\n");
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_NE(result.output.find("script.txt:2"), std::string::npos) << result.output;
}

TEST(ScriptedRun, ADirectoryOrUnreadableFileAsScriptIsAnErrorWithCodeTwo) {
  TempDir dir;
  std::ofstream(dir.Path() / "locked.txt") << "frames 1\n";
  std::filesystem::permissions(dir.Path() / "locked.txt", std::filesystem::perms::none);
  // Opening the file shows whether the permissions bind this user; a root user can read it
  // regardless, and the loop then skips that case.
  const bool root_reads_anyway = static_cast<bool>(std::ifstream(dir.Path() / "locked.txt"));
  for (const auto& script : {dir.Path(), dir.Path() / "locked.txt"}) {
    if (script != dir.Path() && root_reads_anyway) continue;  // permissions do not bind root
    auto result = test_support::RunGame(
        {"--headless", "--frames", "5", "--data-dir", (dir.Path() / "data").string(), "--script", script.string()});
    EXPECT_EQ(result.exit_code, 2) << script;
    EXPECT_NE(result.output.find(script.string()), std::string::npos) << result.output;
    // The script is refused before the game reports its start, so no frames are run for it.
    EXPECT_EQ(result.output.find("started"), std::string::npos) << result.output;
  }
}

}  // namespace

// The frame statistics: an idle slot screen is drawn once and then left as
// it is; a spin redraws every frame of its motion; each dump covers the
// frames since the one before.
TEST(ScriptedRun, FramesAreDrawnOnlyWhenSomethingVisibleChanged) {
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  const auto run = game.Run("wait 1\ndump " + game.At("settled.json") + "\nwait 2\ndump " + game.At("idle.json") +
                            "\ntap-node spin_button\nwait 0.5\ndump " + game.At("spin.json") + "\n");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto frames = [&](const char* name) {
    std::ifstream in(game.At(name));
    return nlohmann::json::parse(in)["Frames"];
  };
  const auto settled = frames("settled.json"), idle = frames("idle.json"), spin = frames("spin.json");
  EXPECT_GE(settled["Drawn"].get<int>(), 1) << settled;
  // Two seconds at 0.02 s a frame, nothing moving on the slot screen.
  EXPECT_EQ(idle["Drawn"].get<int>(), 0) << idle;
  EXPECT_NEAR(idle["Skipped"].get<int>(), 100, 1) << idle;
  EXPECT_GE(spin["Drawn"].get<int>(), 20) << spin;
  for (const char* phase : {"UpdateMs", "DrawMs", "PresentMs", "FrameMs"}) {
    const auto& p = spin[phase];
    EXPECT_LE(p["Median"].get<double>(), p["P99"].get<double>()) << phase;
    EXPECT_LE(p["P99"].get<double>(), p["Worst"].get<double>()) << phase;
  }
  EXPECT_GT(spin["FrameMs"]["Worst"].get<double>(), 0);
}
