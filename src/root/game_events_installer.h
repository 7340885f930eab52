#pragma once
// Registers the string aliases of event records with the bus. The records
// that carry aliases are listed in AliasRecords(); none does today, so the
// alias table starts empty.

#include <memory>
#include <vector>

#include "core/event_alias.h"
#include "core/type_key.h"

namespace Tavrix {

class EventManager;

class GameEventsInstaller {
 public:
  struct AliasRecord {
    TypeKey Type;
    std::unique_ptr<IEventAlias> (*Make)();
  };

  // An entry for a record class implementing IEventAlias.
  template <typename T>
  static AliasRecord Entry() {
    static_assert(std::is_base_of_v<IEventAlias, T>, "alias records implement IEventAlias");
    return AliasRecord{TypeKey::Of<T>(), []() -> std::unique_ptr<IEventAlias> { return std::make_unique<T>(); }};
  }

  // Every alias-bearing event record of the game.
  static const std::vector<AliasRecord>& AliasRecords();

  // For each record: make one with its parameterless constructor and register
  // its Aliases. Errors are not caught here.
  static void Install(EventManager& events, const std::vector<AliasRecord>& records = AliasRecords());
};

}  // namespace Tavrix
