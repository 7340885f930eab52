#pragma once
// Values supplied with the build (service addresses, document id, ad keys,
// privacy and store addresses): assets/config.json, with an optional
// override file merged over it.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace app {

// Reads `assets_dir/config.json` and merges `override_file` over it (objects
// merge member by member, other values replace). A base file that cannot be
// read or parsed yields nothing (the caller stops start-up); an override that
// cannot be read or parsed is reported and ignored.
std::optional<nlohmann::ordered_json> LoadAppConfig(const std::filesystem::path& assets_dir,
                                                    const std::optional<std::filesystem::path>& override_file);

// Merges `patch` into `target`: objects recursively, everything else replaced.
void MergeConfig(nlohmann::ordered_json& target, const nlohmann::ordered_json& patch);

}  // namespace app
