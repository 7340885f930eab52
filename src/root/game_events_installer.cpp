/*
 * Turns a list of record factories into alias registrations on the bus: each record is built just
 * long enough to be asked for its aliases, then destroyed before the next.
 */
#include "root/game_events_installer.h"

#include "core/event_manager.h"

namespace Tavrix {

const std::vector<GameEventsInstaller::AliasRecord>& GameEventsInstaller::AliasRecords() {
  // Add Entry<Record>() here for a record that implements IEventAlias.
  static const std::vector<AliasRecord> records;
  return records;
}

void GameEventsInstaller::Install(EventManager& events, const std::vector<AliasRecord>& records) {
  for (const AliasRecord& record : records) {
    const std::unique_ptr<IEventAlias> instance = record.Make();
    events.RegisterAlias(record.Type, instance->Aliases());
  }
}

}  // namespace Tavrix
