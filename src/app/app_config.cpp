/*
 * Reads the game's JSON configuration and lays an optional override over it. LoadAppConfig reads
 * both files through ReadJsonFile, which logs the cause of a failure and returns nothing, so the
 * caller only decides what the failure means: fatal for the base, harmless for the override.
 */
#include "app/app_config.h"


#include "engine/base/local_file.h"
#include "engine/base/log.h"
#include "engine/data/json_record.h"

namespace app {
namespace {

std::optional<nlohmann::ordered_json> ReadJsonFile(const std::filesystem::path& file) {
  const engine::LocalFileRead read = engine::ReadLocalFile(file, engine::kConfigFileBytes);
  if (!read.Ok()) {
    engine::log::Error("Cannot read config file {}", read.error);
    return std::nullopt;
  }
  std::string error;
  auto doc = engine::json::detail::ParseText(read.text, error);
  if (!doc) {
    engine::log::Error("Config file {} is not valid JSON: {}", file.string(), error);
    return std::nullopt;
  }
  // Valid JSON is not enough: MergeConfig replaces its whole target when the patch is not an
  // object, so an override holding just [] would otherwise wipe out the base.
  if (!doc->is_object()) {
    engine::log::Error("Config file {} must hold a JSON object", file.string());
    return std::nullopt;
  }
  return doc;
}

}  // namespace

void MergeConfig(nlohmann::ordered_json& target, const nlohmann::ordered_json& patch) {
  if (!patch.is_object() || !target.is_object()) {
    target = patch;
    return;
  }
  for (auto it = patch.begin(); it != patch.end(); ++it) {
    auto existing = target.find(it.key());
    // Recursion needs an object on both sides. With a base of {a: {x: 1, y: 2}}, the patch {a: {y:
    // 3}} gives {a: {x: 1, y: 3}}, while a patch {a: null} stores the null.
    if (existing != target.end() && existing->is_object() && it->is_object()) {
      MergeConfig(*existing, *it);
    } else {
      target[it.key()] = *it;
    }
  }
}

std::optional<nlohmann::ordered_json> LoadAppConfig(const std::filesystem::path& assets_dir,
                                                    const std::optional<std::filesystem::path>& override_file) {
  auto config = ReadJsonFile(assets_dir / "config.json");
  if (!config) return std::nullopt;
  if (override_file) {
    if (auto patch = ReadJsonFile(*override_file)) {
      MergeConfig(*config, *patch);
      engine::log::Info("Config override {} applied", override_file->string());
    } else {
      engine::log::Error("Config override {} ignored; using the built-in configuration", override_file->string());
    }
  }
  return config;
}

}  // namespace app
