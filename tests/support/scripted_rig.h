#pragma once
// One player's game run by scripts, for end-to-end tests of the built
// program: a temporary directory with a data directory and an offline
// config, the player's save edited between runs, and the state dumps read
// back.
//
//   ScriptedGame game;
//   game.SkipIntro();
//   game.EditSave("EconomySaveData", [](nlohmann::json& r) { r["Multi"] = 3; });
//   game.EditSettings([](nlohmann::json& s) { s["AdConfig"]["Cooldown"] = 3; });
//   auto run = game.Run("tap-node spin_button\nwait 4\ndump " + game.At("spun.json") + "\n");
//   auto spun = game.Dump("spun");

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace test_support {

class ScriptedGame {
 public:
  ScriptedGame();

  // A first run writes the player's store; then the tutorial counts as done
  // and, with `privacy_answered`, the privacy question as answered.
  // False (the test should stop) when the first run or a write failed.
  [[nodiscard]] bool SkipIntro(bool privacy_answered = true);
  // A first run writes the player's store; then the privacy question counts
  // as answered ("PrivacyAccepted" = 1) and the tutorial is still to come.
  [[nodiscard]] bool AnswerPrivacy();

  // Changes one record of the "SaveDatas" container; false when it is missing.
  [[nodiscard]] bool EditSave(const std::string& record, const std::function<void(nlohmann::json&)>& edit) const;

  // Runs the program headless with a fixed step, the seed, the data directory
  // and the offline config, plus `extra_args`, playing `script`.
  ProgramResult Run(const std::string& script, const std::vector<std::string>& extra_args = {}) const;

  void SetSeed(int seed) { _seed = seed; }

  // Later runs read a copy of the game's assets whose settings.json `edit`
  // changed (a test's own balance, e.g. a shorter ad cooldown).
  void EditSettings(const std::function<void(nlohmann::json&)>& edit);

  // A path inside the temporary directory, for dumps and screenshots.
  std::string At(const std::string& name) const { return (_dir.Path() / name).string(); }
  // The dump written to At(name + ".json"); null when missing or unreadable.
  nlohmann::json Dump(const std::string& name) const;

  std::filesystem::path DataDir() const { return _dir.Path() / "data"; }
  std::filesystem::path Prefs() const { return DataDir() / "prefs.db"; }

 private:
  bool StorePrivacyAccepted() const;

  TempDir _dir;
  int _seed = 1;
  bool _ownAssets = false;
};

// The dumped scene node whose path is `path`; null when it is not drawn.
nlohmann::json SceneNode(const nlohmann::json& dump, const std::string& path);

// The first dumped scene node (in draw order) whose path ends with `suffix`;
// nullptr when none is drawn.
const nlohmann::json* SceneNodeEndingWith(const nlohmann::json& dump, const std::string& suffix);

}  // namespace test_support
