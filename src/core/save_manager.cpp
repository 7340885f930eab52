/*
 * Loads two groups of save records from a key-value store and writes back the containers whose
 * text differs from what the store holds. Inject comes before Initialize, which fills each Group
 * with default records and then loads the stored text over them. ForceSave, directly or at the end
 * of a Batch, leads to WriteAll, which first settles values to be kept aside, then rebuilds the
 * texts and commits them together. Group::stored links these steps: it is set after a full read or
 * a successful write and empty while the store's content is in doubt.
 */
#include "core/save_manager.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "core/container.h"
#include "core/save_container_reader.h"
#include "engine/base/log_excerpt.h"
#include "engine/data/state_dump.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"

namespace Tavrix {

namespace {

using Json = nlohmann::ordered_json;

const engine::IClock& DeviceClock() {
  static const engine::SystemClock clock;
  return clock;
}

}  // namespace

SaveManager::SaveManager(Records records) : _recordTypes(std::move(records)) {}
SaveManager::~SaveManager() = default;

void SaveManager::Inject(engine::IKeyValueStore& store, const engine::IClock* clock) {
  _store = &store;
  _clock = clock;
}

void SaveManager::Inject(Container& container) {
  Inject(container.Resolve<engine::IKeyValueStore>(), &container.Resolve<engine::IClock>());
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

void SaveManager::RegisterStateDump(engine::StateDump& dump) {
  // The callback holds a bare this, so the manager has to outlive any dump that calls it.
  dump.Register("SaveManager", [this] { return DumpState(); });
}

// Register and Load both replace record objects, so pointers from GetSaveData are to be taken
// after this has run.
void SaveManager::Initialize() {
  if (_store == nullptr) throw std::logic_error("SaveManager: Initialize called before Inject");
  Register(_recordTypes.progress, _saveDates);
  Load(_saveDates);
  Register(_recordTypes.local, _localSaveDates);
  Load(_localSaveDates);
}

// Clears the kept texts along with the records, since parts are matched to records by position
// only.
void SaveManager::Register(const std::vector<RecordType>& types, Group& group) {
  group.records.clear();
  group.unreadable.reset();
  group.stored.reset();
  group.parts.clear();
  group.part_units.clear();
  group.units = 0;
  group.text.clear();
  for (const RecordType& type : types) group.records[std::string(type.name)] = type.make();
}

ISaveData* SaveManager::Find(std::string_view name) const {
  for (const Group* group : {&_saveDates, &_localSaveDates}) {
    for (const auto& [record_name, record] : group->records) {
      if (record_name == name) return record.get();
    }
  }
  return nullptr;
}

void SaveManager::Load(Group& group) {
  const std::optional<engine::StoredValue> stored = _store->GetValue(group.key);
  if (!stored) return;  // first run: defaults
  if (stored->kind != engine::StoredValue::Kind::Text) {
    engine::log::Error(
        "SaveManager: the value stored under {0} is a {1}, not a text; defaults apply and the "
        "value is kept aside",
        group.key, stored->KindName());
    group.unreadable = *stored;
    return;
  }
  const std::string* text = &stored->bytes;
  if (text->empty()) return;

  std::optional<StoredContainer> records = ReadSaveContainer(*text);
  if (!records) {
    engine::log::Error(
        "SaveManager: the text stored under {0} is not a readable save container; "
        "defaults apply and the text is kept aside",
        group.key);
    group.unreadable = *stored;
    return;
  }

  // A damaged container counts as a failure even when each record found in it loads, because the
  // scan may have missed members that the next save would drop.
  bool record_failed = records->damaged;
  std::string failed_names;
  const auto failed = [&](const std::string& name) {
    record_failed = true;
    failed_names += (failed_names.empty() ? "" : ", ") + engine::log::Excerpt(name, 64);
  };
  for (const StoredRecord& stored_record : records->records) {
    const std::string& name = stored_record.name;
    auto slot = group.records.find(name);
    if (slot == group.records.end()) {
      // Stored texts come from outside: the log gets an excerpt of each.
      engine::log::Warning("Unknow key {0}, value : {1}", engine::log::Excerpt(name),
                           engine::log::Excerpt(stored_record.shown));
      continue;
    }
    std::shared_ptr<ISaveData>& record = slot->second;
    if (stored_record.isNull) {
      // Load with an empty text logs an error and returns the same record, so null leaves the
      // defaults and does not count as failed.
      record = record->Load({});
      continue;
    }
    if (!stored_record.text) {
      engine::log::Error("Save Exception {0}: the stored record is {1}, not a JSON text; the record keeps its defaults",
                         name, stored_record.shown);
      failed(name);
      continue;
    }
    std::shared_ptr<ISaveData> loaded = record->Load(*stored_record.text);
    // The flag is set on the instance whose Load was called, not on the one returned, so it has to
    // be read before record is replaced.
    if (record->LastLoadFailed()) failed(name);
    record = std::move(loaded);
  }
  if (record_failed) {
    if (failed_names.empty()) failed_names = "a record";
    engine::log::Error("SaveManager: {0} stored under {1} could not be read whole; the stored text is kept aside",
                       failed_names, group.key);
    // stored stays unset here, so the next WriteAll copies this value aside and then writes the
    // container even if no field has changed.
    group.unreadable = *stored;
    return;
  }
  group.stored = *text;
}

// Parts line up with records by index. A record counts as changed against its fields at the last
// WriteQuotedText, so a value that goes from 5 to 6 and back to 5 between saves costs no rewrite.
bool SaveManager::BuildContainer(Group& group) {
  // The text of engine::json::ToText(HelpSaveDatas), assembled from each
  // record's kept member text; only a record whose fields changed is
  // written again (escaped as it is written).
  const bool first = group.parts.size() != group.records.size();
  if (first) {
    group.parts.assign(group.records.size(), std::string());
    group.part_units.assign(group.records.size(), 0);
  }
  bool changed = first;
  size_t index = 0;
  for (const auto& [name, record] : group.records) {
    std::string& part = group.parts[index];
    if (part.empty() || record->TextChanged()) {
      part.clear();
      engine::json::detail::AppendString(part, name);
      part += ": ";
      record->WriteQuotedText(part);
      group.part_units[index] = Utf16Units(part);
      changed = true;
    }
    ++index;
  }
  // With no records, first and changed are both false (0 equals 0); the empty-text test still lets
  // the first build through.
  if (!changed && !group.text.empty()) return false;

  std::string& out = group.text;
  out.clear();
  if (group.records.empty()) {
    out += "{\n  \"SaveDatas\": {}\n}";
    group.units = out.size();
    return true;
  }
  out += "{\n  \"SaveDatas\": {";
  const char* separator = "\n    ";
  for (const std::string& part : group.parts) {
    out += separator;
    separator = ",\n    ";
    out += part;
  }
  out += "\n  }\n}";
  // The frame around the parts is ASCII: one unit per byte.
  size_t part_bytes = 0;
  group.units = out.size();
  for (size_t i = 0; i < group.parts.size(); ++i) {
    part_bytes += group.parts[i].size();
    group.units += group.part_units[i];
  }
  // Swaps the bytes of the parts for their units: 100 bytes in all, with parts of 60 bytes and 50
  // units, give 100 + 50 - 60 = 90.
  group.units -= part_bytes;
  return true;
}

// Looks for a key that is free or already holds this very value: the suffixed key, then the same
// with a time stamp, then the stamped one with .2, .3 and so on. The pending value is dropped only
// once a copy is known to exist, so a failed write is tried again at the next save.
bool SaveManager::KeepUnreadable(Group& group) {
  const engine::StoredValue& value = *group.unreadable;
  std::string key = std::string(group.key) + std::string(UNREADABLE_SUFFIX);
  if (_store->HasKey(key)) {
    if (_store->GetValue(key) == value) {  // kept by an earlier run
      group.unreadable.reset();
      return true;
    }
    const engine::IClock& clock = _clock != nullptr ? *_clock : DeviceClock();
    const std::string stamped = key + "." + clock.UtcNow().ToIsoString();
    key = stamped;
    for (int n = 2; _store->HasKey(key); ++n) {
      if (_store->GetValue(key) == value) {
        group.unreadable.reset();
        return true;
      }
      key = stamped + "." + std::to_string(n);
    }
  }
  _store->SetValue(key, value);
  if (_store->LastWriteFailed()) {
    engine::log::Error("SaveManager: could not keep the unreadable text of {0} under {1}; {0} is not saved over",
                       group.key, key);
    return false;
  }
  engine::log::Error("SaveManager: the unreadable text of {0} is kept under {1}", group.key, key);
  group.unreadable.reset();
  return true;
}

// Two bytes per unit: 300000 units are 600000 / 1024 = 585.9 KB, a warning. The limits are passed
// above 262144 and above 393216 units; passing them is only logged and stops nothing.
void SaveManager::CheckSize(size_t units) {
  const float size = static_cast<float>(units) * 2.0f / 1024.0f;
  if (size > SIZE_ERROR_KB) {
    engine::log::Error("SaveData have size {0}!!! IOS have limits total 1Mb for iCloud", size);
  } else if (size > SIZE_WARNING_KB) {
    engine::log::Warning("SaveData have size {0}!!! IOS have limits total 1Mb for iCloud", size);
  }
}

bool SaveManager::WriteAll() {
  bool ok = true;
  // Kept-aside texts first, each its own commit: a container is only
  // written over once the text it replaces is safe.
  Group* changed[2] = {nullptr, nullptr};
  size_t count = 0;
  for (Group* group : {&_saveDates, &_localSaveDates}) {
    // On failure this group is left out of the save, while the other one can still be written.
    if (group->unreadable && !KeepUnreadable(*group)) {
      ok = false;
      continue;
    }
    // BuildContainer has to stand first: with the operands swapped, an unset stored would skip the
    // build and an outdated text could be written.
    if (BuildContainer(*group) || !group->stored) {
      if (group->stored != group->text) changed[count++] = group;
    }
  }
  if (count == 0) return ok;

  // A store may refuse one key (one whose stored value it could not read)
  // and still commit the other.
  bool refused[2] = {false, false};
  _store->BeginWrites();
  for (size_t i = 0; i < count; ++i) {
    _store->SetString(changed[i]->key, changed[i]->text);
    refused[i] = _store->LastWriteFailed();
  }
  const bool committed = _store->CommitWrites();
  bool all_written = committed;
  for (size_t i = 0; i < count; ++i) {
    Group& group = *changed[i];
    if (committed && !refused[i]) {
      group.stored = group.text;
    } else {
      // What the store holds now is not known for sure: the next save writes.
      group.stored.reset();
      engine::log::Error("SaveManager: saving {0} failed; the stored progress was not updated", group.key);
      all_written = false;
    }
    // Only containers that were due for writing get here, so a large but unchanged one is not
    // reported again at each save.
    CheckSize(group.units);
  }
  return ok && all_written;
}

bool SaveManager::ForceSave() {
  if (_store == nullptr) {
    engine::log::Error("SaveManager: ForceSave before Initialize; nothing saved");
    return false;
  }
  if (_batchDepth > 0) {
    // True here means held, not written; the result of the later write reaches only the log.
    _batchedSave = true;
    return true;
  }
  return WriteAll();
}

SaveManager::Batch::Batch(SaveManager& saves) : _saves(saves) { ++_saves._batchDepth; }

// Only the outermost scope writes: with two nested, the count falls from 2 to 1 and the inner end
// returns early. ForceSave sets _batchedSave only after checking _store, so WriteAll has a store
// here.
SaveManager::Batch::~Batch() {
  if (--_saves._batchDepth > 0 || !_saves._batchedSave) return;
  _saves._batchedSave = false;
  _saves.WriteAll();
}

namespace {

// How many bytes of `mask` have their top bit set (and no other bit): a
// multiply sums them into the top byte, without a population-count call.
size_t MarkedBytes(uint64_t mask) { return static_cast<size_t>(((mask >> 7) * 0x0101010101010101ull) >> 56); }

}  // namespace

float SaveManager::SizeKilobytes(std::string_view text) {
  return static_cast<float>(Utf16Units(text)) * 2.0f / 1024.0f;
}

size_t SaveManager::Utf16Units(std::string_view text) {
  // UTF-16 code units: one per code point, two for those above U+FFFF (the
  // four-byte UTF-8 sequences). Continuation bytes (10xxxxxx) start no code
  // point; lead bytes of four-byte sequences (11110xxx) start two units.
  // Eight bytes at a time: a byte's top bit in each mask marks it.
  constexpr uint64_t TOP = 0x8080808080808080ull;
  // Starts from one unit per byte and corrects: a three-byte character gives 3 - 2 = 1, a
  // four-byte one 4 - 3 + 1 = 2.
  size_t units = text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, text.data() + i, 8);
    // The shift brings bit 6 of each byte under its own bit 7, and TOP discards bits that crossed
    // in from a neighbour, so byte order does not matter.
    const uint64_t continuation = w & ~(w << 1) & TOP;
    const uint64_t four_byte_lead = w & (w << 1) & (w << 2) & (w << 3) & TOP;
    units = units - MarkedBytes(continuation) + MarkedBytes(four_byte_lead);
  }
  // The last 0 to 7 bytes, with the same two corrections.
  for (; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) --units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

nlohmann::ordered_json SaveManager::DumpState() const {
  Json state = Json::object();
  for (const Group* group : {&_saveDates, &_localSaveDates}) {
    Json names = Json::array();
    for (const auto& [name, record] : group->records) names.push_back(name);
    state[std::string(group->key)] = std::move(names);
  }
  return state;
}

}  // namespace Tavrix
