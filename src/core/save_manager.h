#pragma once
// The save store: owns every save record, loads them at start-up from the
// key-value store and writes them all back on ForceSave.
//
// Two store keys each hold one container (two-space indented JSON):
//   { "SaveDatas": { "<RecordName>": "<the record's own indented JSON text>", ... } }
// "SaveDatas" holds game progress, "LocalSaveDatas" per-device preferences.
// Records are written in registration order. Each save is one commit of
// both containers; a container whose text has not changed is not written,
// and each record's text is kept until one of its fields changes.
//
// Damage costs only what is damaged: a container that a strict parse refuses
// is read member by member, and each record field by field; a record or
// field that cannot be read keeps its default, with a line naming it.
//
// A stored container that cannot be read (or a record in it whose text cannot
// be read, or a value that is no text at all, such as an integer or a blob)
// is never silently overwritten: its whole value is first copied, of the
// same kind, to "<key>.unreadable". When that key already holds a different text, the new
// one goes to "<key>.unreadable.<UTC ISO time>" instead, so the oldest kept
// text stays where it was and nothing kept is overwritten. Until the copy has
// been written, that key is not saved over.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_data.h"
#include "engine/base/log.h"
#include "engine/data/json_record.h"
#include "engine/store/key_value_store.h"

namespace engine {
class IClock;
class IKeyValueStore;
class StateDump;
}  // namespace engine

namespace Tavrix {

class Container;

class SaveManager {
 public:
  static constexpr std::string_view SAVE_KEY = "SaveDatas";
  static constexpr std::string_view LOCAL_SAVE_KEY = "LocalSaveDatas";
  // Suffix of the key under which an unreadable stored text is kept.
  static constexpr std::string_view UNREADABLE_SUFFIX = ".unreadable";
  // Size thresholds of one container, in kilobytes of UTF-16 text.
  static constexpr float SIZE_WARNING_KB = 512.0f;
  static constexpr float SIZE_ERROR_KB = 768.0f;

  // The container written under each key: record name -> record text.
  struct HelpSaveDatas {
    engine::OrderedMap<std::string, std::string> SaveDatas;
    static constexpr auto Fields() { return std::tuple{engine::Field("SaveDatas", &HelpSaveDatas::SaveDatas)}; }
  };

  // One record type: its name and a maker of fresh default records.
  struct RecordType {
    std::string_view name;
    std::shared_ptr<ISaveData> (*make)();
    template <typename T>
    static RecordType Of() {
      return {T::RecordName(), []() -> std::shared_ptr<ISaveData> { return std::make_shared<T>(); }};
    }
  };
  // The record types kept under each key, in registration order. The game's
  // list lives with the composition root (GameSaveRecords()).
  struct Records {
    std::vector<RecordType> progress;  // under "SaveDatas"
    std::vector<RecordType> local;     // under "LocalSaveDatas"
  };

  explicit SaveManager(Records records = {});
  ~SaveManager();
  SaveManager(const SaveManager&) = delete;
  SaveManager& operator=(const SaveManager&) = delete;

  // The store to read and write (outlives the manager) and the clock that
  // stamps kept-aside texts (the device clock when null).
  void Inject(engine::IKeyValueStore& store, const engine::IClock* clock = nullptr);
  // Takes the store (engine::IKeyValueStore), the clock (engine::IClock) and
  // the state dump bound in the container.
  void Inject(Container& container);
  void RegisterStateDump(engine::StateDump& dump);

  // The record types to keep; takes effect at the next Initialize.
  void SetRecords(Records records) { _recordTypes = std::move(records); }

  // Start-up hook: registers fresh default records and loads both containers.
  void Initialize();

  // The live record named after T, from "SaveDatas" then "LocalSaveDatas";
  // null (logged as an error) when T is not registered. Owners keep the
  // pointer and change the record in place; it lives as long as the manager.
  template <typename T>
  T* GetSaveData() {
    ISaveData* found = Find(T::RecordName());
    if (auto* record = dynamic_cast<T*>(found)) return record;
    engine::log::Error("SaveData type {0} isn't registered", T::RecordName());
    return nullptr;
  }
  // As GetSaveData, for owners that cannot play without their record: a
  // record type missing from the list is a wiring fault (std::logic_error).
  template <typename T>
  T& Record() {
    T* record = GetSaveData<T>();
    if (record == nullptr) throw std::logic_error("SaveManager: no record " + std::string(T::RecordName()));
    return *record;
  }

  // Writes both containers now, "SaveDatas" first, in one commit; a
  // container whose text is what the store already holds is not written.
  // False when a key could not be written (logged as an error). Inside a
  // Batch the save is held for the batch's end and true is returned.
  bool ForceSave();

  // Holds every ForceSave made while it lives; when the outermost Batch ends
  // and a save was asked for, both containers are written once, as one
  // commit. An operation whose steps each save (a purchase pays, raises a
  // level, gives a star) so reaches the store whole or not at all.
  class Batch {
   public:
    explicit Batch(SaveManager& saves);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SaveManager& _saves;
  };

  // Record names per store key, in registration order, for state dumps.
  nlohmann::ordered_json DumpState() const;

  // Size of `text` in UTF-16 (two bytes per code unit) divided by 1024.
  static float SizeKilobytes(std::string_view text);
  // UTF-16 code units of the UTF-8 `text`.
  static size_t Utf16Units(std::string_view text);

 private:
  using SaveMap = engine::OrderedMap<std::string, std::shared_ptr<ISaveData>>;

  // One store key and its records.
  struct Group {
    std::string_view key;
    SaveMap records;
    // The stored value to keep aside before this key is written over: an
    // unreadable text, or a value of another kind than text.
    std::optional<engine::StoredValue> unreadable;
    // Each record's member of the container ("Name": "escaped text"), kept
    // while the record's text stays the same, in registration order, and
    // its length in UTF-16 units.
    std::vector<std::string> parts;
    std::vector<size_t> part_units;
    // The container's length in UTF-16 units, for the size check.
    size_t units = 0;
    // The container text of the last save, built from `parts`.
    std::string text;
    // The text the store holds under `key`, as last read or written; none
    // when unknown (then the next save writes).
    std::optional<std::string> stored;
  };

  static void Register(const std::vector<RecordType>& types, Group& group);
  ISaveData* Find(std::string_view name) const;
  void Load(Group& group);
  // Writes the pending unreadable text of `group` aside; false when it could
  // not be written.
  bool KeepUnreadable(Group& group);
  // Both containers in one commit; see ForceSave.
  bool WriteAll();
  // Brings `group.text` up to date with the records; false when no record's
  // text has changed since the last build.
  static bool BuildContainer(Group& group);
  static void CheckSize(size_t units);

  engine::IKeyValueStore* _store = nullptr;
  const engine::IClock* _clock = nullptr;
  Records _recordTypes;
  Group _saveDates{SAVE_KEY, {}, {}, {}, {}, {}, {}, {}};
  Group _localSaveDates{LOCAL_SAVE_KEY, {}, {}, {}, {}, {}, {}, {}};
  // Open Batch scopes, and whether a save was asked for inside them.
  int _batchDepth = 0;
  bool _batchedSave = false;
};

}  // namespace Tavrix
