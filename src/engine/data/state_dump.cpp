/*
 * Keeps a list of named callbacks and turns their answers into one JSON object, which can also be
 * written to a file. Snapshot runs the callbacks anew on each call, so it shows the state of that
 * moment, and WriteTo takes its snapshot only once the target is accepted and a temporary file is
 * open. The list is the one piece of state, and its order is the order of the keys in the output.
 */
#include "engine/data/state_dump.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/base/local_file.h"
#include "engine/base/log.h"

namespace engine {

void StateDump::Register(std::string name, Provider provider) {
  for (auto& [existing, p] : _providers) {
    if (existing == name) {
      p = std::move(provider);
      return;
    }
  }
  _providers.emplace_back(std::move(name), std::move(provider));
}

void StateDump::Unregister(const std::string& name) {
  std::erase_if(_providers, [&](const auto& entry) { return entry.first == name; });
}

bool StateDump::Has(const std::string& name) const {
  return std::any_of(_providers.begin(), _providers.end(), [&](const auto& entry) { return entry.first == name; });
}

nlohmann::ordered_json StateDump::Snapshot() const {
  nlohmann::ordered_json result = nlohmann::ordered_json::object();
  for (const auto& [name, provider] : _providers) {
    try {
      // An empty provider gives null, since calling an empty std::function would throw.
      result[name] = provider ? provider() : nlohmann::ordered_json();
    } catch (const std::exception& e) {
      log::Error("State dump provider '{}' failed: {}", name, e.what());
      result[name] = nullptr;
    }
  }
  return result;
}

std::string StateDump::WriteTo(const std::filesystem::path& path) const {
  // The rename below would replace a FIFO or a device with a plain file.
  if (std::string refusal = RefuseNonRegularTarget(path); !refusal.empty()) return refusal;
  std::error_code ec;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return fmt::format("cannot create directory {}: {}", path.parent_path().string(), ec.message());
  }
  // Written beside the target and renamed over it, so a reader (or a run
  // killed mid-write) never finds a truncated dump.
  std::filesystem::path temporary = path;
  temporary += fmt::format(".tmp-{}", static_cast<long>(getpid()));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) {
      // Text that is not valid UTF-8 gets replacement characters; the default handler would throw.
      out << Snapshot().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
      // Closing flushes the buffer, so a write that fails late, as on a full disk, shows in the
      // test below.
      out.close();
    }
    if (!out) {
      std::filesystem::remove(temporary, ec);
      return fmt::format("cannot write {}", path.string());
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    // A second error code keeps the rename's own error for the message.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return fmt::format("cannot write {}: {}", path.string(), ec.message());
  }
  return {};
}

}  // namespace engine
