/*
 * Turns a JSON settings text into one record object and hands its fields to the container.
 * LoadFile reads the whole file and passes it to LoadText, which returns the filled object or
 * throws SettingsException naming the source. Install then works on that finished object.
 */
#include "core/game_settings_installer.h"

#include <fstream>
#include <sstream>

#include "core/container.h"
#include "engine/json_record.h"
#include "engine/log.h"

namespace Tavrix {

GameSettingsInstaller GameSettingsInstaller::LoadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw SettingsException("Settings file " + path.string() + " cannot be opened");
  std::ostringstream text;
  // An empty file goes on to LoadText as an empty string: inserting nothing sets failbit on text,
  // not on file.
  text << file.rdbuf();
  if (file.bad()) throw SettingsException("Settings file " + path.string() + " cannot be read");
  return LoadText(text.str(), path.string());
}

GameSettingsInstaller GameSettingsInstaller::LoadText(std::string_view text, std::string_view source) {
  // Parse errors carry nlohmann's line and column; field errors the member path.
  auto result = engine::json::FromText<GameSettingsInstaller>(text);
  if (!result) throw SettingsException("Settings file " + std::string(source) + ": " + result.Error());
  engine::log::Info("Settings loaded from {}", source);
  return std::move(result).Value();
}

void GameSettingsInstaller::Install(Container& container) {
  engine::ForEachField<GameSettingsInstaller>([&](const auto& field) { container.Bind(field.Get(*this)); });
}

}  // namespace Tavrix
