#pragma once
// The sound manager's settings record (SoundsManager::Settings).
// Its fields are added with the subsystem that reads them.

#include <tuple>

namespace Tavrix::Sound {

struct SoundsManagerSettings {
  static constexpr auto Fields() { return std::tuple{}; }
};

}  // namespace Tavrix::Sound
