#pragma once
// Seeds a game's saved state before a scripted run: changes one save record
// inside a container of the player's prefs.db (written by an earlier run).
//
//   EditSaveRecord(data / "prefs.db", "SaveDatas", "EconomySaveData",
//                  [](nlohmann::json& r) { r["Multi"] = 3; });

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

// False (with nothing written) when the store, the container or the record
// is missing or unreadable.
bool EditSaveRecord(const std::filesystem::path& prefs, const std::string& container, const std::string& record,
                    const std::function<void(nlohmann::json&)>& edit);

}  // namespace test_support
