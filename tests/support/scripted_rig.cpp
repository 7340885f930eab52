/*
 * Runs the game program on scripts inside a temporary folder and lets a test change its saves and
 * settings between runs. Run writes the script and builds a command line with a fixed step, a seed
 * and the offline configuration, while Dump reads back JSON files from the same folder. Save edits
 * need a store that an earlier run has created, which is why SkipIntro and AnswerPrivacy start
 * with a short run. The two free functions search the scene list of such a dump.
 */
#include "support/scripted_rig.h"

#include <filesystem>
#include <fstream>

#include "engine/store/sqlite_key_value_store.h"
#include "support/save_seed.h"
#include "support/temp_dir.h"

namespace test_support {

ScriptedGame::ScriptedGame() {
  // No network: no time servers, and an empty sheets address means the
  // bundled balance tables are used without a fetch.
  std::ofstream(_dir.Path() / "offline.json") << R"({"UrlTimeServer": [], "SheetsServiceBase": ""})";
}

// The first run creates the store and the record to edit. The edit replaces the whole Tutors list
// with FirstTutor, so call this before a test adds its own progress. Any failed step returns
// false, and earlier steps are not undone.
bool ScriptedGame::SkipIntro(bool privacy_answered) {
  if (Run("frames 2\n").exit_code != 0) return false;
  if (!EditSave("TutorSaveData", [](nlohmann::json& r) { r["Tutors"] = nlohmann::json::array({"FirstTutor"}); }))
    return false;
  return !privacy_answered || StorePrivacyAccepted();
}

bool ScriptedGame::AnswerPrivacy() { return Run("frames 2\n").exit_code == 0 && StorePrivacyAccepted(); }

// Writes the key straight into the store rather than into a record of the SaveDatas container, so
// EditSave is not used here.
bool ScriptedGame::StorePrivacyAccepted() const {
  auto store = engine::SqliteKeyValueStore::Open(Prefs());
  if (!store) return false;
  store->SetInt("PrivacyAccepted", 1);
  // SetInt's result is not looked at here, so a failed write is noticed only through this flag.
  return !store->LastWriteFailed();
}

bool ScriptedGame::EditSave(const std::string& record, const std::function<void(nlohmann::json&)>& edit) const {
  return EditSaveRecord(Prefs(), "SaveDatas", record, edit);
}

// The first edit copies the source assets, so the shipped settings are never changed. Later edits
// start from the copy and add up, and _ownAssets makes every following Run pass the copy with
// --assets.
void ScriptedGame::EditSettings(const std::function<void(nlohmann::json&)>& edit) {
  const std::filesystem::path assets = _dir.Path() / "assets";
  if (!_ownAssets) {
    std::filesystem::copy(std::filesystem::path(REELHAVEN_SOURCE_DIR) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    _ownAssets = true;
  }
  nlohmann::json settings = nlohmann::json::parse(ReadFileBytes(assets / "settings.json"));
  edit(settings);
  WriteFileBytes(assets / "settings.json", settings.dump(2));
}

ProgramResult ScriptedGame::Run(const std::string& script, const std::vector<std::string>& extra_args) const {
  const auto script_file = _dir.Path() / "script.txt";
  // Overwrites the script of the previous run.
  std::ofstream(script_file) << script;
  std::vector<std::string> args{"--headless",
                                "--fixed-dt",
                                "0.02",
                                "--seed",
                                std::to_string(_seed),
                                "--data-dir",
                                DataDir().string(),
                                "--config",
                                (_dir.Path() / "offline.json").string(),
                                "--script",
                                script_file.string()};
  if (_ownAssets) args.insert(args.end(), {"--assets", (_dir.Path() / "assets").string()});
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  return RunGame(args);
}

// A missing file and malformed JSON both give null; parsing with exceptions turned off reports bad
// input as a discarded value.
nlohmann::json ScriptedGame::Dump(const std::string& name) const {
  std::ifstream in(_dir.Path() / (name + ".json"));
  if (!in) return nullptr;
  auto dump = nlohmann::json::parse(in, nullptr, false);
  return dump.is_discarded() ? nlohmann::json(nullptr) : dump;
}

// Needs the exact path and returns a copy of the node. A null dump has no Scene, so a failed Dump
// can be passed in and gives null again.
nlohmann::json SceneNode(const nlohmann::json& dump, const std::string& path) {
  if (!dump.contains("Scene")) return nullptr;
  for (const auto& node : dump["Scene"])
    if (node.value("Path", "") == path) return node;
  return nullptr;
}

// Returns the first match in list order, so a suffix shared by several nodes finds the earliest.
// The pointer refers into dump, which must outlive it and stay unmodified; do not pass a
// temporary.
const nlohmann::json* SceneNodeEndingWith(const nlohmann::json& dump, const std::string& suffix) {
  if (!dump.contains("Scene")) return nullptr;
  for (const auto& node : dump["Scene"]) {
    const std::string path = node.value("Path", "");
    if (path.ends_with(suffix)) return &node;
  }
  return nullptr;
}

}  // namespace test_support
