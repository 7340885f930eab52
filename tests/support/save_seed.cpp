/*
 * Loads a container's text from the store, edits one record in it and writes the whole container
 * back. The record is itself JSON text held in a string, so it is parsed and dumped separately.
 */
#include "support/save_seed.h"

#include "engine/store/sqlite_key_value_store.h"

namespace test_support {

bool EditSaveRecord(const std::filesystem::path& prefs, const std::string& container, const std::string& record,
                    const std::function<void(nlohmann::json&)>& edit) {
  auto store = engine::SqliteKeyValueStore::Open(prefs);
  if (!store) return false;
  const auto text = store->GetString(container);
  if (!text) return false;
  // The ordered type keeps the other keys in their stored order when the container is dumped
  // again.
  auto saves = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (saves.is_discarded() || !saves.contains(container) || !saves[container].contains(record)) return false;
  auto& slot = saves[container][record];
  if (!slot.is_string()) return false;
  auto value = nlohmann::json::parse(slot.get<std::string>(), nullptr, false);
  if (value.is_discarded()) return false;
  edit(value);
  slot = value.dump(2);
  store->SetString(container, saves.dump(2));
  return !store->LastWriteFailed();
}

}  // namespace test_support
