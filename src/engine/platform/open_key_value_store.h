#pragma once
// Opens the game's key-value store: "prefs.db" in the data directory, or an
// in-memory store (with an error line) when the directory cannot be made or
// written, so that the game still runs.

#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"

#include <memory>

namespace engine {

inline constexpr const char* kKeyValueStoreFileName = "prefs.db";

std::unique_ptr<IKeyValueStore> OpenKeyValueStore(
    const std::optional<std::filesystem::path>& data_dir_override,
    const DataDirectoryEnvironment& env = DataDirectoryEnvironment::FromProcess());

}  // namespace engine
