#include "root/game_settings_installer.h"

#include <string>
#include <type_traits>

#include "core/container.h"
#include "engine/base/local_file.h"
#include "engine/base/log.h"
#include "engine/data/json_record.h"

namespace Tavrix {

GameSettingsInstaller GameSettingsInstaller::LoadFile(const std::filesystem::path& path) {
  const engine::LocalFileRead read = engine::ReadLocalFile(path, engine::kSettingsFileBytes);
  if (!read.Ok()) throw SettingsException("Settings file " + read.error);
  return LoadText(read.text, path.string());
}

GameSettingsInstaller GameSettingsInstaller::LoadText(std::string_view text, std::string_view source) {
  // Parse errors carry the line and column; field errors the member path.
  std::string error;
  const auto json = engine::json::detail::ParseText(text, error);
  if (!json) throw SettingsException("Settings file " + std::string(source) + ": " + error);
  auto result = engine::json::FromJson<GameSettingsInstaller>(*json);
  if (!result) throw SettingsException("Settings file " + std::string(source) + ": " + result.Error());
  // A misspelt record name would otherwise leave that record at its defaults
  // without a word.
  for (const auto& item : json->items()) {
    bool known = false;
    engine::ForEachField<GameSettingsInstaller>([&](const auto& field) { known = known || field.name == item.key(); });
    if (!known) engine::log::Warning("Settings file {}: unknown member {}", source, item.key());
  }
  // Records that check their own values (Validate() gives the first problem,
  // empty when none) are checked when the asset gives them, so that a broken
  // record stops start-up here rather than misbehaving in play.
  engine::ForEachField<GameSettingsInstaller>([&](const auto& field) {
    using RecordType = typename std::decay_t<decltype(field)>::MemberType;
    if constexpr (requires(const RecordType& record) {
                    { record.Validate() } -> std::convertible_to<std::string>;
                  }) {
      if (!json->contains(std::string(field.name))) return;
      const std::string problem = field.Get(result.Value()).Validate();
      if (!problem.empty()) {
        throw SettingsException("Settings file " + std::string(source) + ": " + std::string(field.name) + "." +
                                problem);
      }
    }
  });
  engine::log::Info("Settings loaded from {}", source);
  return std::move(result).Value();
}

void GameSettingsInstaller::Install(Container& container) {
  engine::ForEachField<GameSettingsInstaller>([&](const auto& field) { container.Bind(field.Get(*this)); });
}

}  // namespace Tavrix
