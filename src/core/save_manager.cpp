#include "core/save_manager.h"

#include <string>
#include <utility>

#include "core/container.h"
#include "engine/time/clock.h"
#include "engine/store/key_value_store.h"
#include "engine/data/state_dump.h"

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
  dump.Register("SaveManager", [this] { return DumpState(); });
}

void SaveManager::Initialize() {
  if (_store == nullptr) throw std::logic_error("SaveManager: Initialize called before Inject");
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

ISaveData* SaveManager::Find(std::string_view name) const {
  for (const Group* group : {&_saveDates, &_localSaveDates}) {
    for (const auto& [record_name, record] : group->records) {
      if (record_name == name) return record.get();
    }
  }
  return nullptr;
}

void SaveManager::Load(Group& group) {
  const std::optional<std::string> text = _store->GetString(group.key);
  if (!text || text->empty()) return;  // first run: defaults

  std::string parse_error;
  const std::optional<Json> container = engine::json::detail::ParseText(*text, parse_error);
  const Json* members = nullptr;
  if (container && container->is_object()) {
    const auto found = container->find("SaveDatas");
    if (found != container->end() && found->is_object()) members = &*found;
  }
  if (members == nullptr) {
    engine::log::Error("SaveManager: the text stored under {0} is not a readable save container; "
                       "defaults apply and the text is kept aside",
                       group.key);
    group.unreadable = *text;
    return;
  }

  bool record_failed = false;
  for (const auto& [name, value] : members->items()) {
    auto slot = group.records.find(name);
    if (slot == group.records.end()) {
      engine::log::Warning("Unknow key {0}, value : {1}", name,
                           value.is_string() ? value.get_ref<const std::string&>() : value.dump());
      continue;
    }
    std::shared_ptr<ISaveData>& record = slot->second;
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
    if (loaded == record && record->LastLoadFailed()) record_failed = true;
    record = std::move(loaded);
  }
  if (record_failed) {
    engine::log::Error("SaveManager: a record stored under {0} could not be read; the stored text is kept aside",
                       group.key);
    group.unreadable = *text;
  }
}

std::string SaveManager::BuildContainer(const Group& group) const {
  HelpSaveDatas container;
  for (const auto& [name, record] : group.records) container.SaveDatas.emplace(name, record->Save());
  return engine::json::ToText(container);
}

bool SaveManager::KeepUnreadable(Group& group) {
  const std::string& text = *group.unreadable;
  std::string key = std::string(group.key) + std::string(UNREADABLE_SUFFIX);
  if (_store->HasKey(key)) {
    if (_store->GetString(key) == text) {  // kept by an earlier run
      group.unreadable.reset();
      return true;
    }
    const engine::IClock& clock = _clock != nullptr ? *_clock : DeviceClock();
    const std::string stamped = key + "." + clock.UtcNow().ToIsoString();
    key = stamped;
    for (int n = 2; _store->HasKey(key); ++n) {
      if (_store->GetString(key) == text) {
        group.unreadable.reset();
        return true;
      }
      key = stamped + "." + std::to_string(n);
    }
  }
  _store->SetString(key, text);
  if (_store->LastWriteFailed()) {
    engine::log::Error("SaveManager: could not keep the unreadable text of {0} under {1}; {0} is not saved over",
                       group.key, key);
    return false;
  }
  engine::log::Error("SaveManager: the unreadable text of {0} is kept under {1}", group.key, key);
  group.unreadable.reset();
  return true;
}

bool SaveManager::Write(Group& group) {
  if (group.unreadable && !KeepUnreadable(group)) return false;

  const std::string text = BuildContainer(group);
  _store->SetString(group.key, text);
  const bool written = !_store->LastWriteFailed();
  if (!written) engine::log::Error("SaveManager: saving {0} failed; the stored progress was not updated", group.key);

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
  const bool saved = Write(_saveDates);
  const bool local_saved = Write(_localSaveDates);
  return saved && local_saved;
}

float SaveManager::SizeKilobytes(std::string_view text) {
  // UTF-16 code units: one per code point, two for those above U+FFFF (the
  // four-byte UTF-8 sequences). Continuation bytes start no code point.
  size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return static_cast<float>(units) * 2.0f / 1024.0f;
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
