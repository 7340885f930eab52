/*
 * Keeps save records in two groups, one per store key, and moves them between memory and the
 * key-value store. Initialize fills each group with default records and then replaces those for
 * which stored text can be read; ForceSave turns each group back into one JSON text and writes it.
 * A stored value that could not be read waits in its group and must be copied to another key
 * before that group is written. The store has to be injected before Initialize.
 */
#include "core/save_manager.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "core/container.h"
#include "engine/base/log_excerpt.h"
#include "engine/data/state_dump.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"

namespace Tavrix {

namespace {

using Json = nlohmann::ordered_json;

// Built on first use and kept until the program ends, so the returned reference stays valid. Used
// when no clock was injected.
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

// The registered callback captures this manager, so it may run only while the manager exists.
void SaveManager::RegisterStateDump(engine::StateDump& dump) {
  dump.Register("SaveManager", [this] { return DumpState(); });
}

void SaveManager::Initialize() {
  if (_store == nullptr) throw std::logic_error("SaveManager: Initialize called before Inject");
  // Each group is registered before it is loaded, because Load fills only names already in the
  // map. Registering again replaces the records, so pointers taken before a second Initialize no
  // longer refer to the live ones.
  Register(_recordTypes.progress, _saveDates);
  Load(_saveDates);
  Register(_recordTypes.local, _localSaveDates);
  Load(_localSaveDates);
}

void SaveManager::Register(const std::vector<RecordType>& types, Group& group) {
  group.records.clear();
  group.unreadable.reset();
  for (const RecordType& type : types) group.records[std::string(type.name)] = type.make();
}

// Progress records are searched first, so a name present in both groups yields the progress one.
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
  // An empty text counts as a first run: defaults stay and nothing is kept aside.
  if (text->empty()) return;

  std::string parse_error;
  const std::optional<Json> container = engine::json::detail::ParseText(*text, parse_error);
  const Json* members = nullptr;
  if (container && container->is_object()) {
    const auto found = container->find("SaveDatas");
    if (found != container->end() && found->is_object()) members = &*found;
  }
  if (members == nullptr) {
    engine::log::Error(
        "SaveManager: the text stored under {0} is not a readable save container; "
        "defaults apply and the text is kept aside",
        group.key);
    group.unreadable = *stored;
    return;
  }

  bool record_failed = false;
  for (const auto& [name, value] : members->items()) {
    auto slot = group.records.find(name);
    // An unknown entry is dropped from the next save, since BuildContainer writes registered
    // records only.
    if (slot == group.records.end()) {
      // Stored texts come from outside: the log gets an excerpt of each.
      engine::log::Warning(
          "Unknow key {0}, value : {1}", engine::log::Excerpt(name),
          engine::log::Excerpt(value.is_string() ? value.get_ref<const std::string&>()
                                                 : value.dump(-1, ' ', false, Json::error_handler_t::replace)));
      continue;
    }
    std::shared_ptr<ISaveData>& record = slot->second;
    // A null entry is loaded as empty text, which leaves the record at its defaults without
    // counting as a failure, so no copy is kept for it.
    if (value.is_null()) {
      record = record->Load({});
      continue;
    }
    if (!value.is_string()) {
      engine::log::Error("Save Exception {0}: the stored record is {1}, not a JSON text", name,
                         engine::json::detail::TypeName(value));
      record_failed = true;
      continue;
    }
    std::shared_ptr<ISaveData> loaded = record->Load(value.get_ref<const std::string&>());
    // A failed Load hands back the same instance with its flag set, while a successful one returns
    // a new record. An empty text also returns the same instance, but with the flag clear.
    if (loaded == record && record->LastLoadFailed()) record_failed = true;
    record = std::move(loaded);
  }
  if (record_failed) {
    engine::log::Error("SaveManager: a record stored under {0} could not be read; the stored text is kept aside",
                       group.key);
    // The whole stored value is kept, not just the bad record; records that did load stay in use.
    group.unreadable = *stored;
  }
}

void SaveManager::BuildContainer(const Group& group) {
  // The text of engine::json::ToText(HelpSaveDatas) with each record's
  // Save() text, written without building the container.
  std::string& out = _containerText;
  out.clear();
  if (group.records.empty()) {
    out += "{\n  \"SaveDatas\": {}\n}";
    return;
  }
  out += "{\n  \"SaveDatas\": {";
  // The first record gets no comma and each later one is preceded by it, so none trails after the
  // last.
  const char* separator = "\n    ";
  for (const auto& [name, record] : group.records) {
    out += separator;
    separator = ",\n    ";
    engine::json::detail::AppendString(out, name);
    out += ": ";
    _recordText.clear();
    record->AppendSave(_recordText);
    // The record's JSON goes in as a string value, so its quotes and line breaks are escaped:
    // {"Multi": 3} is written as "{\"Multi\": 3}".
    engine::json::detail::AppendString(out, _recordText);
  }
  out += "\n  }\n}";
}

// Call only while group.unreadable holds a value. True means a copy exists in the store and the
// pending value is cleared, so the key may be overwritten.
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
    // Tries the stamped key, then the same key with .2, .3 and so on, until one is free or already
    // holds this very value.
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
    // The pending value stays set, so the next save tries the copy again before touching the key.
    return false;
  }
  engine::log::Error("SaveManager: the unreadable text of {0} is kept under {1}", group.key, key);
  group.unreadable.reset();
  return true;
}

bool SaveManager::Write(Group& group) {
  // The copy comes first, because the SetString below replaces the only stored original.
  if (group.unreadable && !KeepUnreadable(group)) return false;

  BuildContainer(group);
  const std::string& text = _containerText;
  _store->SetString(group.key, text);
  const bool written = !_store->LastWriteFailed();
  if (!written) engine::log::Error("SaveManager: saving {0} failed; the stored progress was not updated", group.key);

  // The size is only reported, after the write; a large container is still saved. Exactly 512 KB
  // logs nothing and exactly 768 KB only a warning.
  const float size = SizeKilobytes(text);
  if (size > SIZE_ERROR_KB) {
    engine::log::Error("SaveData have size {0}!!! IOS have limits total 1Mb for iCloud", size);
  } else if (size > SIZE_WARNING_KB) {
    engine::log::Warning("SaveData have size {0}!!! IOS have limits total 1Mb for iCloud", size);
  }
  return written;
}

bool SaveManager::ForceSave() {
  if (_store == nullptr) {
    engine::log::Error("SaveManager: ForceSave before Initialize; nothing saved");
    return false;
  }
  // Both results are taken before they are combined, so a failed first write does not skip the
  // second.
  const bool saved = Write(_saveDates);
  const bool local_saved = Write(_localSaveDates);
  return saved && local_saved;
}

namespace {

// How many bytes of `mask` have their top bit set (and no other bit): a
// multiply sums them into the top byte, without a population-count call.
size_t MarkedBytes(uint64_t mask) { return static_cast<size_t>(((mask >> 7) * 0x0101010101010101ull) >> 56); }

}  // namespace

float SaveManager::SizeKilobytes(std::string_view text) {
  // UTF-16 code units: one per code point, two for those above U+FFFF (the
  // four-byte UTF-8 sequences). Continuation bytes (10xxxxxx) start no code
  // point; lead bytes of four-byte sequences (11110xxx) start two units.
  // Eight bytes at a time: a byte's top bit in each mask marks it.
  constexpr uint64_t TOP = 0x8080808080808080ull;
  // Starts at one unit per byte and corrects from there. A four-byte sequence gives 4 - 3
  // continuation bytes + 1 lead = 2 units; a two-byte one gives 2 - 1 = 1.
  size_t units = text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t w = 0;
    // Copied rather than cast, since the text may start at any alignment. Byte order does not
    // matter, as marked bytes are only counted.
    std::memcpy(&w, text.data() + i, 8);
    // Each shift lifts a lower bit of every byte to its top position. Bits that spill into the
    // neighbouring byte land in its low bits, which TOP masks out.
    const uint64_t continuation = w & ~(w << 1) & TOP;
    const uint64_t four_byte_lead = w & (w << 1) & (w << 2) & (w << 3) & TOP;
    units = units - MarkedBytes(continuation) + MarkedBytes(four_byte_lead);
  }
  // The last zero to seven bytes get the same two tests one by one. A sequence may straddle the
  // boundary, because each byte is judged alone.
  for (; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) --units;
    if (byte >= 0xF0) ++units;
  }
  // Two bytes per unit: 262144 ASCII characters give 262144 * 2 / 1024 = 512 KB.
  return static_cast<float>(units) * 2.0f / 1024.0f;
}

// Lists record names only, never their contents.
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
