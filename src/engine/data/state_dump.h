#pragma once
// Named providers of JSON state that scripted runs write out with `dump`.
// Game components register a provider under a name; a snapshot calls each
// provider in registration order and puts its value under that name.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class StateDump {
 public:
  using Provider = std::function<nlohmann::ordered_json()>;

  // Registering a name again replaces its provider (keeping its place).
  void Register(std::string name, Provider provider);
  void Unregister(const std::string& name);
  bool Has(const std::string& name) const;

  // A provider that throws is logged and gives null; the others still run.
  nlohmann::ordered_json Snapshot() const;

  // Writes the snapshot indented by two, creating parent directories.
  // Returns an error text, empty on success.
  std::string WriteTo(const std::filesystem::path& path) const;

 private:
  std::vector<std::pair<std::string, Provider>> _providers;
};

}  // namespace engine
