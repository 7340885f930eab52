#pragma once
// Binds the game's managers as single instances in their fixed order, then
// the two view factories. A manager joins by adding its Bind line in its slot
// of ProjectInstaller::Install (and its include).

#include <tuple>

namespace Tavrix {

class Container;
class ManagerBindings;

class ProjectInstaller {
 public:
  // The main settings record of the settings asset; it carries no values.
  struct Settings {
    static constexpr auto Fields() { return std::tuple{}; }
  };

  static void Install(ManagerBindings& managers, Container& container);
};

}  // namespace Tavrix
