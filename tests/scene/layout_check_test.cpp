// The layout check: the built game is played through every screen, popup,
// window and mini-game in several window shapes (the phone's 540 x 960, a
// wide and a narrow window, a notch) and in every language it ships, and
// each step's scene dump must show
// - every control inside the canvas and below the notch,
// - no control covered by something drawn over it that catches taps (the
//   header over a screen's arrow, a panel over a dig spot, two buttons on
//   top of each other), save by a popup's full-screen backdrop,
// - every text inside its box and clear of the controls beside it.
// With REELHAVEN_SHOTS_DIR set, every step also leaves a screenshot there
// (<shape>_<language>_<step>.png) for a contact sheet.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/scripted_rig.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float CANVAS_W = 1080, CANVAS_H = 1920;

struct Shape {
  const char* name;
  int width, height, safeTop;
  // The notch's part of the canvas, in reference units (as the canvas
  // computes it: the canvas is scaled to fit and centred).
  float SafeTopReference() const {
    const float scale = std::min(width / CANVAS_W, height / CANVAS_H);
    const float overlap = safeTop - (height - CANVAS_H * scale) / 2;
    return overlap > 0 ? overlap / scale : 0;
  }
};

const Shape SHAPES[] = {
    {"phone", 540, 960, 0},
    {"wide", 1000, 960, 0},
    {"narrow", 360, 960, 0},
    {"notch", 540, 960, 80},
};

// The languages the game ships: one text table each in assets/texts/, or
// English alone before there are tables.
std::vector<std::string> ShippedLanguages() {
  std::vector<std::string> languages;
  const fs::path dir = fs::path(REELHAVEN_SOURCE_DIR) / "assets" / "texts";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".po") languages.push_back(entry.path().stem().string());
  if (languages.empty()) languages.push_back("en");
  std::sort(languages.begin(), languages.end());
  return languages;
}

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  explicit Rect(const json& r) : x(r[0]), y(r[1]), w(r[2]), h(r[3]) {}
  bool Intersects(const Rect& o, float margin = 0) const {
    return x + margin < o.x + o.w && o.x + margin < x + w && y + margin < o.y + o.h && o.y + margin < y + h;
  }
  bool OnCanvas() const { return x < CANVAS_W && x + w > 0 && y < CANVAS_H && y + h > 0; }
  bool InsideCanvas() const { return x >= -1 && y >= -1 && x + w <= CANVAS_W + 1 && y + h <= CANVAS_H + 1; }
  // A backdrop, a bar or a swipe surface: as wide or as tall as the canvas.
  bool CanvasSized() const { return w >= CANVAS_W - 1 || h >= CANVAS_H - 1; }
  bool FullCanvas() const { return w >= CANVAS_W - 1 && h >= CANVAS_H - 1; }
};

bool HasComponent(const json& node, const char* name) {
  for (const auto& c : node["Components"])
    if (c == name) return true;
  return false;
}
bool IsControl(const json& node) { return HasComponent(node, "Button") || HasComponent(node, "Toggle"); }
bool Holds(const std::string& ancestor, const std::string& path) {
  return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
         path[ancestor.size()] == '/';
}

// What is wrong with one step's scene, one line per fault.
std::vector<std::string> LayoutFaults(const json& scene, float safeTop) {
  std::vector<std::string> faults;
  // Nodes seen: on the canvas and not faded out (alpha multiplies down).
  std::map<std::string, float> alpha;
  std::vector<const json*> seen;
  for (const auto& node : scene) {
    const std::string path = node["Path"];
    float a = node.value("Alpha", 1.0f);
    const size_t cut = path.rfind('/');
    if (cut != std::string::npos && cut > 0) {
      const auto parent = alpha.find(path.substr(0, cut));
      if (parent != alpha.end()) a *= parent->second;
    }
    alpha[path] = a;
    if (a > 0.01f && Rect(node["Rect"]).OnCanvas()) seen.push_back(&node);
  }
  // Controls under the topmost full-canvas tap catcher (a popup's backdrop,
  // the mini-game's blocker) are out of play: only those above it count
  // for covering.
  size_t playFrom = 0;
  for (size_t i = 0; i < seen.size(); ++i)
    if (seen[i]->value("Hit", false) && Rect((*seen[i])["Rect"]).FullCanvas()) playFrom = i;

  for (size_t i = 0; i < seen.size(); ++i) {
    const json& node = *seen[i];
    const std::string path = node["Path"];
    const Rect r(node["Rect"]);
    if (node.contains("Overflow"))
      faults.push_back("text wider than its box: " + path + " \"" + node.value("Text", "") + "\" needs " +
                       node["Overflow"].dump() + " in " + node["Rect"].dump());
    if (node.contains("TextRect") && i >= playFrom) {
      // Text runs into a control beside it (a title under a close button).
      const Rect text(node["TextRect"]);
      for (size_t j = playFrom; j < seen.size(); ++j) {
        const json& control = *seen[j];
        const std::string controlPath = control["Path"];
        if (j == i || !IsControl(control) || Holds(controlPath, path) || Holds(path, controlPath)) continue;
        const Rect c(control["Rect"]);
        if (c.CanvasSized() || !text.Intersects(c, 2)) continue;
        faults.push_back("text runs into a control: " + path + " \"" + node.value("Text", "") + "\" " +
                         node["TextRect"].dump() + " into " + controlPath + " " + control["Rect"].dump());
      }
    }
    if (!IsControl(node) || r.CanvasSized()) continue;
    if (!r.InsideCanvas()) faults.push_back("control outside the canvas: " + path + " " + node["Rect"].dump());
    if (r.y < safeTop - 1) faults.push_back("control under the notch: " + path + " " + node["Rect"].dump());
    if (i < playFrom) continue;
    for (size_t j = i + 1; j < seen.size(); ++j) {
      const json& over = *seen[j];
      const std::string overPath = over["Path"];
      if (!over.value("Hit", false) || Holds(path, overPath) || Holds(overPath, path)) continue;
      const Rect o(over["Rect"]);
      if (o.FullCanvas() || !r.Intersects(o, 2)) continue;
      faults.push_back("control covered: " + path + " " + node["Rect"].dump() + " under " + overPath + " " +
                       over["Rect"].dump());
    }
  }
  return faults;
}

// One walk through the game: the save it starts from and its script, whose
// `step NAME` lines become a dump (and, when kept, a screenshot).
struct Journey {
  const char* name;
  std::function<bool(test_support::ScriptedGame&)> seed;
  std::string script;
};

const char* ACCEPT_PRIVACY = "wait 0.5\ntap-node privacy/window/panel/accept\nwait 0.5\n";

// The journeys run one after another on one player's save, each seeding
// what it needs.
std::vector<Journey> Journeys() {
  auto as_is = [](test_support::ScriptedGame&) { return true; };
  auto drop = [](int index) {
    return [index](test_support::ScriptedGame& game) {
      // The special drops fire on the spin after their counters reach 45 and 60.
      return game.EditSave("SlotSaveData", [index](json& r) {
        r["CurNumberDrops"] = index == 0 ? json::array({45, 0, 0}) : json::array({0, 60, 0});
        r["_energy"] = 50;
      });
    };
  };
  return {
      {"screens", as_is,
       std::string("wait 0.5\nstep privacy\n") + ACCEPT_PRIVACY +
           "step slot\n"
           "tap-node slot/to_fortune\nwait 1.2\nstep wheel\n"
           "tap-node fortune/to_slot\nwait 1.2\ntap-node slot/to_game\nwait 1.2\nstep village\n"
           "tap-node build_button\nwait 0.8\nstep build_popup\ntap-node upgrade_close\nwait 0.5\n"
           "tap-node header/menu\nwait 1\nstep menu\n"
           "tap-node menu/settings\nwait 0.8\nstep settings\ntap-node setting_close\nwait 0.5\n"
           "tap-node header/menu\nwait 1\ntap-node menu/map\nwait 0.8\nstep carousel\ntap-node carousel_close\n"
           "wait 0.5\ntap-node header/menu\nwait 1\ntap-node rate_us_menu_button\nwait 0.8\nstep rate_us\n"},
      {"offers",
       [](test_support::ScriptedGame& game) {
         // Energy for no spin at the highest bet, coins for no building.
         return game.EditSave("SlotSaveData", [](json& r) { r["_energy"] = 2; }) &&
                game.EditSave("EconomySaveData", [](json& r) {
                  r["_softMoney"] = 10;
                  r["Multi"] = 3;
                });
       },
       std::string(ACCEPT_PRIVACY) +
           "tap-node spin_button\nwait 0.8\nstep energy_offer\ntap-node energy_offer_close\nwait 0.5\n"
           "tap-node slot/to_game\nwait 1.2\ntap-node build_button\nwait 1\nstep coin_offer\n"},
      {"attack", drop(0),
       std::string(ACCEPT_PRIVACY) +
           "tap-node spin_button\nwait 4.9\nstep attack\ntap-node attack_target_0\nwait 3\nstep attack_result\n"},
      {"raid", drop(1),
       std::string(ACCEPT_PRIVACY) +
           "tap-node spin_button\nwait 4.9\nstep raid\ntap-node dig_spot_0\nwait 0.4\ntap-node dig_spot_1\n"
           "wait 0.4\ntap-node dig_spot_2\nwait 3\nstep raid_result\n"},
      {"attack_news",
       [](test_support::ScriptedGame& game) {
         // A built village the rivals have not seen yet: they come at the
         // start, and with this seed they smash two buildings.
         game.SetSeed(2);
         // A star for each of the nine levels built, as a real save holds.
         return game.EditSave("MapSaveData",
                              [](json& r) {
                                r["BuildingsProgress"] = json::array({2, 2, 2, 2, 1});
                                r["BuildingsBroken"] = json::array({false, false, false, false, false});
                                r["CountShield"] = 0;
                                r["DateTimeLastAttack"] = "0001-01-01T00:00:00";
                              }) &&
                game.EditSave("EconomySaveData", [](json& r) { r["Stars"] = 9; });
       },
       std::string(ACCEPT_PRIVACY) + "wait 1\nstep attack_news\ntap-node attack_news_action\nwait 1.5\n"},
  };
}

struct Case {
  Shape shape;
  std::string language;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.shape.name << " / " << c.language; }

class LayoutCheck : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutCheck, EveryControlInSightReachableAndEveryTextInItsBox) {
  const Case& c = GetParam();
  const char* keep = std::getenv("REELHAVEN_SHOTS_DIR");
  std::vector<std::string> faults;
  int steps = 0;
  // The tutorial behind the player; the privacy question comes at every
  // start (the fake ad wrapper asks each time), and is looked at once.
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro(false));
  std::ofstream(game.At("ads.json")) << R"({"UrlTimeServer": [], "SheetsServiceBase": "",
                                            "Ads": {"Wrapper": "fake", "FakeShowsAds": true}})";
  for (const Journey& journey : Journeys()) {
    ASSERT_TRUE(journey.seed(game)) << journey.name;
    // `step NAME` becomes a dump and, when kept, a screenshot.
    std::istringstream lines(journey.script);
    std::string script, line;
    std::vector<std::string> names;
    while (std::getline(lines, line)) {
      if (line.rfind("step ", 0) != 0) {
        script += line + "\n";
        continue;
      }
      const std::string step = line.substr(5);
      names.push_back(step);
      script += "dump " + game.At(step + ".json") + "\n";
      if (keep != nullptr)
        script += "screenshot " +
                  (fs::path(keep) / (std::string(c.shape.name) + "_" + c.language + "_" + step + ".png")).string() +
                  "\n";
    }
    std::vector<std::string> args{"--config", game.At("ads.json"), "--window-size",
                                  std::to_string(c.shape.width) + "x" + std::to_string(c.shape.height)};
    if (c.shape.safeTop > 0) args.insert(args.end(), {"--safe-top", std::to_string(c.shape.safeTop)});
    if (c.language != "en") args.insert(args.end(), {"--language", c.language});
    const auto run = game.Run(script + "quit\n", args);
    if (run.exit_code != 0)
      faults.push_back(std::string(journey.name) + ": the run stopped (" + std::to_string(run.exit_code) +
                       "): " + run.output.substr(run.output.size() > 600 ? run.output.size() - 600 : 0));
    for (const std::string& step : names) {
      const json dump = game.Dump(step);
      if (!dump.is_object() || !dump.contains("Scene")) continue;
      ++steps;
      for (const std::string& fault : LayoutFaults(dump["Scene"], c.shape.SafeTopReference()))
        faults.push_back(step + ": " + fault);
    }
  }
  EXPECT_GE(steps, 10) << "too few steps reached";
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults in " << c.shape.name << " / " << c.language << ":"
                              << all;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const std::string& language : ShippedLanguages())
    for (const Shape& shape : SHAPES) cases.push_back({shape, language});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutCheck, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.shape.name) + "_" + param.param.language;
                         });

// The check itself, on hand-made scenes: each fault it names, and what it
// lets pass.
TEST(LayoutCheckRules, NamesEachFaultAndPassesAPopupOverTheScreen) {
  auto node = [](std::string path, std::vector<std::string> components, std::vector<float> rect, bool hit = false) {
    json n{{"Path", path}, {"Components", components}, {"Rect", rect}};
    if (hit) n["Hit"] = true;
    return n;
  };
  json sound = json::array({
      node("/screens/column/slot/spin", {"Image", "Button"}, {400, 1500, 280, 200}, true),
      node("/overlay/popups/p/backdrop", {"Image", "Button"}, {0, 0, 1080, 1920}, true),
      node("/overlay/popups/p/panel", {"Image"}, {80, 400, 920, 1100}, true),
      node("/overlay/popups/p/panel/close", {"Image", "Button"}, {850, 420, 130, 130}, true),
      node("/screens/column/game/hidden", {"Button"}, {0, 3000, 100, 100}, true),
  });
  EXPECT_TRUE(LayoutFaults(sound, 160).empty());

  json faulty = json::array({
      node("/screens/column/slot/to_fortune", {"Image", "Button"}, {860, 100, 130, 130}, true),
      node("/header/bar", {"Image"}, {0, 80, 1080, 170}, true),
      node("/screens/column/slot/edge", {"Button"}, {1000, 900, 130, 130}, true),
      node("/overlay/minigame/a", {"Button"}, {100, 900, 200, 200}, true),
      node("/overlay/minigame/b", {"Button"}, {250, 950, 200, 200}, true),
  });
  faulty.push_back(json{{"Path", "/overlay/minigame/title"},
                        {"Components", {"TextLabel"}},
                        {"Rect", {100, 1500, 900, 150}},
                        {"Text", "Enjoying Reelhaven?"},
                        {"TextRect", {110, 1510, 860, 100}}});
  faulty.push_back(json{{"Path", "/overlay/minigame/close"},
                        {"Components", {"Image", "Button"}},
                        {"Rect", {900, 1480, 130, 130}},
                        {"Hit", true}});
  faulty.push_back(json{{"Path", "/overlay/minigame/label"},
                        {"Components", {"TextLabel"}},
                        {"Rect", {100, 1300, 300, 80}},
                        {"Text", "Tap a building"},
                        {"Overflow", {420, 80}}});
  const auto faults = LayoutFaults(faulty, 160);
  auto named = [&](const std::string& text) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(text) != f.npos; });
  };
  EXPECT_TRUE(named("control under the notch: /screens/column/slot/to_fortune"));
  EXPECT_TRUE(named("control covered: /screens/column/slot/to_fortune"));
  EXPECT_TRUE(named("control outside the canvas: /screens/column/slot/edge"));
  EXPECT_TRUE(named("control covered: /overlay/minigame/a"));
  EXPECT_TRUE(named("text wider than its box: /overlay/minigame/label"));
  EXPECT_TRUE(named("text runs into a control: /overlay/minigame/title"));
  EXPECT_EQ(faults.size(), 6u) << ::testing::PrintToString(faults);
}

}  // namespace
