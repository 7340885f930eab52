/*
 * Checks how SaveManager loads, saves and protects the player's records. Start builds a manager
 * with the game's records, injects a store and a clock, and loads; tests then change the live
 * records through GetSaveData and write them with ForceSave. Records are split over two stored
 * containers, SaveDatas and LocalSaveDatas, each a JSON text that embeds its records as strings. A
 * container that cannot be read whole is first copied to a key ending in ".unreadable", and a save
 * must not replace it until that copy is stored. Log lines are part of the checked behaviour, so
 * tests that reuse the capture clear it before counting.
 */
#include "core/save_manager.h"

#include "root/game_save_records.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/economy_save_data.h"
#include "engine/base/log.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/time/clock.h"
#include "fortune/wheel_fortune_save_data.h"
#include "map/map_save_data.h"
#include "raid/raid_save_data.h"
#include "rating/rate_us_save_data.h"
#include "slot/slot_save_data.h"
#include "sound/setting_save_date.h"
#include "support/temp_dir.h"
#include "time/date_time_save_data.h"
#include "tutor/tutor_save_data.h"

namespace Tavrix {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::log::Level;

// Record names are the keys inside the stored containers. A changed name would turn the record in
// existing saves into an unknown one, which loads as defaults and is dropped at the next save, so
// the spelling is pinned at compile time.
static_assert(EconomySaveData::RecordName() == "EconomySaveData");
static_assert(Sound::SettingSaveDate::RecordName() == "SettingSaveDate");
static_assert(TimeUtils::DateTimeSaveData::RecordName() == "DateTimeSaveData");

// A record class nobody registers.
class NotRegisteredSaveData : public BaseSaveData<NotRegisteredSaveData> {
 public:
  int Value = 0;
  static constexpr auto Fields() { return std::tuple{engine::Field("Value", &NotRegisteredSaveData::Value)}; }
};

// Fills every record with known, non-default values where it matters.
void FillKnownRecords(SaveManager& save) {
  auto* time = save.GetSaveData<TimeUtils::DateTimeSaveData>();
  // The map is an optional that is empty in a fresh record, so it has to be created before it can
  // be indexed. The 500 milliseconds of the date appear as ".5" in the stored text.
  time->GetDateTimeDatas.emplace();
  (*time->GetDateTimeDatas)["TimeSystemUnasleep"] =
      TimeUtils::DateTimeUnasleepData{DateTime::FromCivil(2026, 3, 4, 5, 6, 7, 500, DateTimeKind::Utc), 1234.5};

  auto* economy = save.GetSaveData<EconomySaveData>();
  economy->Multi = 2;
  economy->Stars = 7;
  // Money and energy are set through methods and stored under "_softMoney" and "_energy", the
  // names the expected texts must carry.
  economy->SetSoftMoney(1500);

  auto* slot = save.GetSaveData<Slot::SlotSaveData>();
  slot->StartUpdateEnergy = DateTime::FromCivil(2026, 3, 4, 5, 0, 0, 0, DateTimeKind::Utc);
  slot->IsNeedUpdate = true;
  slot->CurNumberDrop = 3;
  slot->GlobalSpinsCount = 42;
  slot->MapSpinsCount = 5;
  slot->CurNumberDrops = {1, 2};
  // The prize kind is stored as its number: this value becomes TypePrize 2, Count 3, Coins 5000,
  // Energy 3 in the expected text.
  slot->UnpaidPrize = {TypePrize::Energy, 3, 5000, 3};
  slot->SetEnergy(17);

  save.GetSaveData<Tutor::TutorSaveData>()->Tutors = {"FirstTutor"};
  save.GetSaveData<Raid::RaidSaveData>()->CurrentTarget = Raid::RaidTarget{"Bjorn", 25000};
  // The sound settings belong to the local container, so these two lines show up in
  // kKnownLocalSaveDatas and not in kKnownSaveDatas.
  save.GetSaveData<Sound::SettingSaveDate>()->IsMusic = false;
  save.GetSaveData<Sound::SettingSaveDate>()->Language = "de";
}

// Written by hand from the container rules: two-space indentation, records in
// registration order, each record's own indented text embedded as a string.
constexpr std::string_view kKnownSaveDatas = R"({
  "SaveDatas": {
    "DateTimeSaveData": "{\n  \"GetDateTimeDatas\": {\n    \"TimeSystemUnasleep\": {\n      \"DateTime\": \"2026-03-04T05:06:07.5Z\",\n      \"Unasleep\": 1234.5\n    }\n  }\n}",
    "EconomySaveData": "{\n  \"Multi\": 2,\n  \"Stars\": 7,\n  \"_softMoney\": 1500\n}",
    "SlotSaveData": "{\n  \"StartUpdateEnergy\": \"2026-03-04T05:00:00Z\",\n  \"IsNeedUpdate\": true,\n  \"CurNumberDrop\": 3,\n  \"GlobalSpinsCount\": 42,\n  \"MapSpinsCount\": 5,\n  \"CurNumberDrops\": [\n    1,\n    2\n  ],\n  \"UnpaidPrize\": {\n    \"TypePrize\": 2,\n    \"Count\": 3,\n    \"Coins\": 5000,\n    \"Energy\": 3\n  },\n  \"_energy\": 17\n}",
    "MapSaveData": "{\n  \"CurrentMap\": 0,\n  \"BuildingsProgress\": null,\n  \"BuildingsBroken\": null,\n  \"CountShield\": 0,\n  \"DateTimeLastAttack\": \"0001-01-01T00:00:00\",\n  \"DateTimeLastStartMap\": \"0001-01-01T00:00:00\",\n  \"DateTimeLastUpgradeBuilding\": \"0001-01-01T00:00:00\"\n}",
    "WheelFortuneSaveData": "{\n  \"DayLastSpin\": \"0001-01-01T00:00:00\"\n}",
    "TutorSaveData": "{\n  \"Tutors\": [\n    \"FirstTutor\"\n  ]\n}",
    "RaidSaveData": "{\n  \"CurrentTarget\": {\n    \"Name\": \"Bjorn\",\n    \"MaxReward\": 25000\n  }\n}"
  }
})";

// Fields left at their defaults are written too: IsSound and the whole RateUsSaveData record
// appear although FillKnownRecords does not touch them.
constexpr std::string_view kKnownLocalSaveDatas = R"({
  "SaveDatas": {
    "RateUsSaveData": "{\n  \"IsRateUsAccept\": false,\n  \"DateShow\": \"0001-01-01T00:00:00\"\n}",
    "SettingSaveDate": "{\n  \"IsSound\": true,\n  \"IsMusic\": false,\n  \"Language\": \"de\"\n}"
  }
})";

// Every test gets a new fixture, so the store starts empty and the capture without entries. The
// managers are given the address of the clock and a reference to a store; tests hold them in local
// variables, which end before the fixture does.
class SaveManagerTest : public ::testing::Test {
 protected:
  // A manager over `store`, initialised.
  std::unique_ptr<SaveManager> Start(engine::IKeyValueStore& target) {
    auto save = std::make_unique<SaveManager>(GameSaveRecords());
    // The store has to be injected before Initialize, which reads the containers from it.
    save->Inject(target, &clock);
    save->Initialize();
    return save;
  }

  engine::FakeClock clock;  // 2026-01-01T00:00:00Z
  engine::MemoryKeyValueStore store;
  engine::log::Capture capture;
};

TEST_F(SaveManagerTest, FirstRunGivesConstructorDefaultsWithoutMessages) {
  auto save = Start(store);
  auto* economy = save->GetSaveData<EconomySaveData>();
  ASSERT_NE(economy, nullptr);
  // The starting money comes from the record's own default, not from the store, which is empty
  // here.
  EXPECT_EQ(economy->SoftMoney(), 70000);
  EXPECT_EQ(economy->Stars, 0);
  EXPECT_EQ(save->GetSaveData<Slot::SlotSaveData>()->CurNumberDrop, 1);
  // The optional fields tell "not yet set" from an empty list. They are stored as null, as
  // BuildingsProgress is in kKnownSaveDatas.
  EXPECT_FALSE(save->GetSaveData<MapSaveData>()->BuildingsProgress.has_value());
  EXPECT_FALSE(save->GetSaveData<TimeUtils::DateTimeSaveData>()->GetDateTimeDatas.has_value());
  EXPECT_FALSE(save->GetSaveData<Raid::RaidSaveData>()->CurrentTarget.has_value());
  EXPECT_TRUE(save->GetSaveData<Sound::SettingSaveDate>()->IsSound);
  EXPECT_TRUE(save->GetSaveData<Sound::SettingSaveDate>()->IsMusic);
  EXPECT_EQ(save->GetSaveData<RateUs::RateUsSaveData>()->DateShow, DateTime::MinValue());
  EXPECT_EQ(save->GetSaveData<WheelFortune::WheelFortuneSaveData>()->DayLastSpin, DateTime::MinValue());
  EXPECT_TRUE(save->GetSaveData<Tutor::TutorSaveData>()->Tutors.empty());
  // A missing container is the normal first start and must not be logged as damage.
  EXPECT_TRUE(capture.Entries().empty());
  EXPECT_EQ(store.Size(), 0u);  // nothing is written until someone saves
}

TEST_F(SaveManagerTest, WritesTheExactContainerTexts) {
  auto save = Start(store);
  FillKnownRecords(*save);
  EXPECT_TRUE(save->ForceSave());
  // The comparison is exact to the character, so it also fixes record order, field order,
  // indentation and number format. The map and wheel records are left untouched and cover null
  // lists and the minimum date.
  EXPECT_EQ(store.GetString("SaveDatas"), kKnownSaveDatas);
  EXPECT_EQ(store.GetString("LocalSaveDatas"), kKnownLocalSaveDatas);
}

TEST_F(SaveManagerTest, LoadsTheKnownTexts) {
  store.SetString("SaveDatas", kKnownSaveDatas);
  store.SetString("LocalSaveDatas", kKnownLocalSaveDatas);
  auto save = Start(store);
  // An empty log shows that every record and field in the two texts was recognised and read.
  EXPECT_TRUE(capture.Entries().empty());

  const auto& anchors = save->GetSaveData<TimeUtils::DateTimeSaveData>()->GetDateTimeDatas;
  ASSERT_TRUE(anchors.has_value());
  ASSERT_EQ(anchors->size(), 1u);
  const auto& anchor = anchors->at("TimeSystemUnasleep");
  EXPECT_TRUE(anchor.DateTime.IsIdenticalTo(DateTime::FromCivil(2026, 3, 4, 5, 6, 7, 500, DateTimeKind::Utc)));
  EXPECT_EQ(anchor.Unasleep, 1234.5);

  auto* economy = save->GetSaveData<EconomySaveData>();
  EXPECT_EQ(economy->Multi, 2);
  EXPECT_EQ(economy->Stars, 7);
  EXPECT_EQ(economy->SoftMoney(), 1500);

  auto* slot = save->GetSaveData<Slot::SlotSaveData>();
  EXPECT_TRUE(slot->StartUpdateEnergy.IsIdenticalTo(DateTime::FromCivil(2026, 3, 4, 5, 0, 0, 0, DateTimeKind::Utc)));
  EXPECT_TRUE(slot->IsNeedUpdate);
  EXPECT_EQ(slot->CurNumberDrop, 3);
  EXPECT_EQ(slot->GlobalSpinsCount, 42);
  EXPECT_EQ(slot->MapSpinsCount, 5);
  EXPECT_EQ(slot->CurNumberDrops, (std::vector<int>{1, 2}));
  EXPECT_EQ(slot->UnpaidPrize, (Slot::SpinPrize{TypePrize::Energy, 3, 5000, 3}));
  EXPECT_EQ(slot->Energy(), 17);

  EXPECT_EQ(save->GetSaveData<Tutor::TutorSaveData>()->Tutors, (std::vector<std::string>{"FirstTutor"}));
  EXPECT_EQ(save->GetSaveData<Raid::RaidSaveData>()->CurrentTarget, (Raid::RaidTarget{"Bjorn", 25000}));
  EXPECT_FALSE(save->GetSaveData<Sound::SettingSaveDate>()->IsMusic);
  EXPECT_EQ(save->GetSaveData<Sound::SettingSaveDate>()->Language, "de");

  // Saving what was loaded gives the same texts back.
  EXPECT_TRUE(save->ForceSave());
  // Saving is the exact inverse of loading for these texts, so a start followed by a save leaves a
  // player's stored progress unchanged.
  EXPECT_EQ(store.GetString("SaveDatas"), kKnownSaveDatas);
  EXPECT_EQ(store.GetString("LocalSaveDatas"), kKnownLocalSaveDatas);
}

TEST_F(SaveManagerTest, RoundTripsThroughTheSqliteStore) {
  test_support::TempDir dir;
  const auto file = dir.Path() / "prefs.db";
  {
    // The inner block ends the manager and then the store before the file is opened again, so the
    // values checked below come from the database file and not from memory.
    auto sqlite = engine::SqliteKeyValueStore::Open(file);
    ASSERT_NE(sqlite, nullptr);
    auto save = Start(*sqlite);
    FillKnownRecords(*save);
    auto* map = save->GetSaveData<MapSaveData>();
    map->CurrentMap = 2;
    // These lists are null in the known texts; here they hold values, so the round trip covers the
    // filled form, including a list of booleans.
    map->BuildingsProgress = std::vector<int32_t>{3, 0, 1, 4, 2};
    map->BuildingsBroken = std::vector<bool>{false, true, false, false, true};
    map->CountShield = 3;
    // The other dates in these tests are UTC or the minimum value. This one is local with an
    // offset of 120 and 250 milliseconds, so it covers the stored form of a local time.
    map->DateTimeLastStartMap = DateTime::FromCivil(2026, 2, 1, 9, 30, 0, 250, DateTimeKind::Local, 120);
    save->GetSaveData<RateUs::RateUsSaveData>()->IsRateUsAccept = true;
    save->GetSaveData<WheelFortune::WheelFortuneSaveData>()->DayLastSpin =
        DateTime::FromCivil(2026, 2, 3, 4, 5, 6, 0, DateTimeKind::Utc);
    ASSERT_TRUE(save->ForceSave());
  }
  auto sqlite = engine::SqliteKeyValueStore::Open(file);
  ASSERT_NE(sqlite, nullptr);
  auto save = Start(*sqlite);
  EXPECT_TRUE(capture.Entries().empty());
  auto* map = save->GetSaveData<MapSaveData>();
  EXPECT_EQ(map->CurrentMap, 2);
  EXPECT_EQ(map->BuildingsProgress, (std::vector<int32_t>{3, 0, 1, 4, 2}));
  EXPECT_EQ(map->BuildingsBroken, (std::vector<bool>{false, true, false, false, true}));
  EXPECT_EQ(map->CountShield, 3);
  EXPECT_TRUE(map->DateTimeLastStartMap.IsIdenticalTo(
      DateTime::FromCivil(2026, 2, 1, 9, 30, 0, 250, DateTimeKind::Local, 120)));
  EXPECT_TRUE(save->GetSaveData<RateUs::RateUsSaveData>()->IsRateUsAccept);
  EXPECT_TRUE(save->GetSaveData<WheelFortune::WheelFortuneSaveData>()->DayLastSpin.IsIdenticalTo(
      DateTime::FromCivil(2026, 2, 3, 4, 5, 6, 0, DateTimeKind::Utc)));
  // These two values come from FillKnownRecords and show that filling the map record did not
  // disturb its neighbours.
  EXPECT_EQ(save->GetSaveData<EconomySaveData>()->SoftMoney(), 1500);
  EXPECT_EQ(save->GetSaveData<Slot::SlotSaveData>()->Energy(), 17);
}

// A container stored as a number or as bytes is no text: it is kept aside,
// of its own kind, before the first save writes the defaults over it.
TEST_F(SaveManagerTest, AContainerThatIsNoTextIsKeptAsideBeforeItIsSavedOver) {
  // The blob holds bytes that would parse as a container if they were a text. It is still refused,
  // so the stored kind decides and not the content.
  const std::vector<engine::StoredValue> values = {
      {engine::StoredValue::Kind::Blob, "{\"SaveDatas\": {\"EconomySaveData\": \"{}\"}}"},
      {engine::StoredValue::Kind::Integer, {}, 70001},
      {engine::StoredValue::Kind::Real, {}, 0, 1.5},
  };
  for (const std::string_view key : {SaveManager::SAVE_KEY, SaveManager::LOCAL_SAVE_KEY}) {
    for (const engine::StoredValue& value : values) {
      SCOPED_TRACE(std::string(key) + " as " + std::string(value.KindName()));
      // Each combination gets a store of its own, so a copy kept in one round cannot affect the
      // key count of the next.
      engine::MemoryKeyValueStore kept;
      kept.SetValue(key, value);
      capture.Clear();
      auto save = Start(kept);
      EXPECT_TRUE(capture.Contains(Level::Error, "is a " + std::string(value.KindName()) + ", not a text"));
      ASSERT_TRUE(save->ForceSave());
      // The whole value is compared, kind included: a number must come back as a number, not as
      // its digits in a text.
      EXPECT_EQ(kept.GetValue(std::string(key) + ".unreadable"), value);
      EXPECT_TRUE(kept.GetString(key).has_value());  // the fresh container
      // A later run finds it kept already and adds no second copy.
      const size_t keys = kept.Size();
      // The first save left three keys: the two containers and the kept copy. This start reads the
      // fresh containers without damage, so its save has nothing to keep and the count stays at
      // three.
      auto again = Start(kept);
      ASSERT_TRUE(again->ForceSave());
      EXPECT_EQ(kept.Size(), keys);
    }
  }
}

TEST_F(SaveManagerTest, AHugeUnknownRecordIsLoggedAsAnExcerpt) {
  // The text is used both as the record's name and as its value, so each of them has to be
  // shortened before it is logged.
  const std::string huge(1'000'000, 'x');
  store.SetString("SaveDatas", R"({"SaveDatas": {")" + huge + R"(": ")" + huge + R"("}})");
  auto save = Start(store);
  ASSERT_EQ(capture.Count(Level::Warning, "Unknow key xxx"), 1u);
  // About two million characters come in, yet no entry may reach 4096. Without the cut, one odd
  // save could flood the log.
  for (const auto& entry : capture.Entries()) EXPECT_LT(entry.text.size(), 4096u);
}

TEST_F(SaveManagerTest, MissingRecordKeepsDefaultsAndUnknownRecordIsDroppedOnSave) {
  store.SetString("SaveDatas", R"({
  "SaveDatas": {
    "OldBonusSaveData": "{\n  \"Bonus\": 3\n}",
    "EconomySaveData": "{\n  \"Stars\": 5,\n  \"Gems\": 9\n}"
  }
})");
  auto save = Start(store);
  // The value is an excerpt: its line breaks are written as escapes.
  EXPECT_EQ(capture.Count(Level::Warning, R"(Unknow key OldBonusSaveData, value : {\n  "Bonus": 3\n})"), 1u);
  // The total of one shows that the unknown member "Gems" and the missing members and records
  // raise no warning; just the unknown record does.
  EXPECT_EQ(capture.Count(Level::Warning), 1u);
  EXPECT_EQ(capture.Count(Level::Error), 0u);

  auto* economy = save->GetSaveData<EconomySaveData>();
  EXPECT_EQ(economy->Stars, 5);                                          // loaded
  EXPECT_EQ(economy->Multi, 0);                                          // missing member: default
  EXPECT_EQ(economy->SoftMoney(), 70000);                                // missing member: default
  EXPECT_EQ(save->GetSaveData<Slot::SlotSaveData>()->CurNumberDrop, 1);  // missing record: defaults

  ASSERT_TRUE(save->ForceSave());
  const std::string saved = *store.GetString("SaveDatas");
  EXPECT_EQ(saved.find("OldBonusSaveData"), std::string::npos);
  EXPECT_EQ(saved.find("Gems"), std::string::npos);
  // SlotSaveData was not in the loaded text. A save writes the registered records, whether or not
  // they were found at the start.
  EXPECT_NE(saved.find("SlotSaveData"), std::string::npos);
  // Dropping a record the game no longer has is not a damaged save.
  EXPECT_FALSE(store.HasKey("SaveDatas.unreadable"));
}

TEST_F(SaveManagerTest, UnreadableRecordTextKeepsItsDefaultsAndIsKeptAside) {
  const std::string stored = R"({
  "SaveDatas": {
    "EconomySaveData": "{\n  \"Stars\": \"many\"\n}",
    "TutorSaveData": "{\n  \"Tutors\": [\n    \"FirstTutor\"\n  ]\n}"
  }
})";
  store.SetString("SaveDatas", stored);
  auto save = Start(store);
  // Stars holds a text where a number belongs, which costs one error line. The money is simply
  // absent from this record and takes its default without a further one.
  EXPECT_EQ(capture.Count(Level::Error, "Save Exception "), 1u);
  EXPECT_EQ(save->GetSaveData<EconomySaveData>()->Stars, 0);
  EXPECT_EQ(save->GetSaveData<EconomySaveData>()->SoftMoney(), 70000);
  EXPECT_EQ(save->GetSaveData<Tutor::TutorSaveData>()->Tutors, (std::vector<std::string>{"FirstTutor"}));

  ASSERT_TRUE(save->ForceSave());
  // The copy is the complete container as it was stored, including the tutorial record that loaded
  // well, and not just the record that failed.
  EXPECT_EQ(store.GetString("SaveDatas.unreadable"), stored);
  EXPECT_NE(store.GetString("SaveDatas"), stored);
}

TEST_F(SaveManagerTest, EmptyOrNullRecordTextLogsAndKeepsDefaults) {
  // Here the container itself is readable; the empty text and the null sit one level deeper, and
  // each gives its own line, hence the count of two.
  store.SetString("SaveDatas", R"({"SaveDatas": {"EconomySaveData": "", "SlotSaveData": null}})");
  auto save = Start(store);
  EXPECT_EQ(capture.Count(Level::Error, "String for loading is null or empty!!!"), 2u);
  EXPECT_EQ(save->GetSaveData<EconomySaveData>()->SoftMoney(), 70000);
  EXPECT_EQ(save->GetSaveData<Slot::SlotSaveData>()->CurNumberDrop, 1);
}

TEST_F(SaveManagerTest, UnreadableContainerIsTreatedAsAbsentAndNeverDestroyed) {
  // Each case breaks the container at a different level: the JSON syntax, the outer kind, the
  // SaveDatas member, that member's kind, and the record's kind. Stars is 0 by default, so a 4
  // proves that the record was read in spite of the damage.
  const struct {
    std::string damaged;
    int stars;  // what still reads of the economy record
  } cases[] = {
      {"{\"SaveDatas\": {\"EconomySaveData\": \"{}\"", 0},  // cut short
      {"[1, 2, 3]", 0},
      {"{\"Other\": {}}", 0},
      {"{\"SaveDatas\": [\"EconomySaveData\"]}", 0},
      {"{\"SaveDatas\": {\"EconomySaveData\": {\"Stars\": 4}}}", 0},  // a record that is not a text
      // Tampered: a value nested far deeper than any record, before a real
      // one, which still reads on its own.
      {"{\"SaveDatas\": {\"Old\": " + std::string(200'000, '[') + std::string(200'000, ']') +
           ", \"EconomySaveData\": \"{\\\"Stars\\\": 4}\"}}",
       4},
  };
  for (const auto& [damaged, stars] : cases) {
    SCOPED_TRACE(damaged.substr(0, 80));
    engine::MemoryKeyValueStore fresh;
    fresh.SetString("SaveDatas", damaged);
    // The local container is damaged in every case as well, so its handling is checked
    // independently of the first one.
    fresh.SetString("LocalSaveDatas", "not json");
    capture.Clear();
    auto save = Start(fresh);
    EXPECT_EQ(save->GetSaveData<EconomySaveData>()->SoftMoney(), 70000);
    EXPECT_EQ(save->GetSaveData<EconomySaveData>()->Stars, stars);
    EXPECT_TRUE(save->GetSaveData<Sound::SettingSaveDate>()->IsSound);
    // At least one error is expected for each of the two containers. The number is a lower bound
    // because a case may log more than one line about its damage.
    EXPECT_GE(capture.Count(Level::Error), 2u);
    // Loading alone writes nothing.
    EXPECT_EQ(fresh.GetString("SaveDatas"), damaged);

    // The order inside the save matters: the copy has to be stored before the new container goes
    // over the old key, or the original would be lost.
    ASSERT_TRUE(save->ForceSave());
    EXPECT_EQ(fresh.GetString("SaveDatas.unreadable"), damaged);
    EXPECT_EQ(fresh.GetString("LocalSaveDatas.unreadable"), "not json");
    EXPECT_TRUE(capture.Contains(Level::Error, "kept under SaveDatas.unreadable"));
    // The new container is a readable one.
    capture.Clear();
    auto again = Start(fresh);
    // A silent second start shows that the fresh containers are complete and that the copies
    // beside them are not taken for damage.
    EXPECT_TRUE(capture.Entries().empty());
  }
}

TEST_F(SaveManagerTest, ALaterDamagedTextDoesNotOverwriteTheOneKeptBefore) {
  // Plain words are not JSON, so each of these texts counts as an unreadable container, and their
  // differences tell the kept copies apart.
  store.SetString("SaveDatas", "first damage");
  auto first = Start(store);
  ASSERT_TRUE(first->ForceSave());
  ASSERT_TRUE(first->ForceSave());  // kept once, not again

  store.SetString("SaveDatas", "second damage");
  // A new manager is needed for each damage, because the stored text is examined when a manager
  // starts.
  auto second = Start(store);
  ASSERT_TRUE(second->ForceSave());
  EXPECT_EQ(store.GetString("SaveDatas.unreadable"), "first damage");
  // The plain key is taken by the first text, so the second gets the time from the injected clock
  // as a suffix. The fake clock stands still, which makes the key predictable.
  EXPECT_EQ(store.GetString("SaveDatas.unreadable.2026-01-01T00:00:00Z"), "second damage");

  // Same second, third damage: a counter keeps the stamps apart.
  store.SetString("SaveDatas", "third damage");
  auto third = Start(store);
  ASSERT_TRUE(third->ForceSave());
  // The stamped key is taken too, so ".2" is added to it, and the copies from before stay as they
  // were.
  EXPECT_EQ(store.GetString("SaveDatas.unreadable.2026-01-01T00:00:00Z.2"), "third damage");
  EXPECT_EQ(store.GetString("SaveDatas.unreadable"), "first damage");

  // The same damaged text seen again (its overwrite failed last run) is not kept twice.
  store.SetString("SaveDatas", "first damage");
  auto fourth = Start(store);
  // Five keys exist by now: the two containers and three kept copies. A fourth copy of the known
  // text would make six.
  const size_t keys = store.Size();
  ASSERT_TRUE(fourth->ForceSave());
  EXPECT_EQ(store.Size(), keys);
}

// A store whose writes to the kept-aside keys fail, as a full disk would.
class RefusingAsideStore final : public engine::IKeyValueStore {
 public:
  std::optional<std::string> GetString(std::string_view key) const override { return inner.GetString(key); }
  void SetString(std::string_view key, std::string_view value) override {
    // The switch is set anew for each write, from the key. Searching for the suffix anywhere in
    // the key also catches stamped names such as "SaveDatas.unreadable.2026-01-01T00:00:00Z".
    inner.SetFailWrites(key.find(".unreadable") != std::string_view::npos);
    inner.SetString(key, value);
    // Switched off again so that writes that do not pass through this check, such as SetInt, are
    // not refused by accident.
    inner.SetFailWrites(false);
  }
  std::optional<int64_t> GetInt(std::string_view key) const override { return inner.GetInt(key); }
  void SetInt(std::string_view key, int64_t value) override { inner.SetInt(key, value); }
  bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
  std::optional<engine::StoredValue> GetValue(std::string_view key) const override { return inner.GetValue(key); }
  // Treated like SetString, so a copy is refused whichever of the two calls is used to store it.
  void SetValue(std::string_view key, const engine::StoredValue& value) override {
    inner.SetFailWrites(key.find(".unreadable") != std::string_view::npos);
    inner.SetValue(key, value);
    inner.SetFailWrites(false);
  }
  void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
  // By the time this is asked the switch is off again, so the answer has to come from what the
  // inner store remembers of its last write.
  bool LastWriteFailed() const override { return inner.LastWriteFailed(); }

  // Public so that a test can place the damaged text directly, without going through the refusing
  // setters.
  engine::MemoryKeyValueStore inner;
};

TEST_F(SaveManagerTest, DamagedTextIsNotSavedOverWhenItCannotBeKeptAside) {
  RefusingAsideStore refusing;
  refusing.inner.SetString("SaveDatas", "damaged");
  auto save = Start(refusing);
  // A change in the other container, which is undamaged, makes it visible below whether that one
  // was still written.
  save->GetSaveData<Sound::SettingSaveDate>()->IsSound = false;
  capture.Clear();
  // The result is false although one container was saved: success means that both were.
  EXPECT_FALSE(save->ForceSave());
  EXPECT_TRUE(capture.Contains(Level::Error, "could not keep the unreadable text of SaveDatas"));
  EXPECT_EQ(refusing.GetString("SaveDatas"), "damaged");
  // One blocked container must not hold back the other. The record is embedded as a string, so its
  // quotes carry a backslash in the stored text, which is what the doubled escapes look for.
  EXPECT_NE(refusing.GetString("LocalSaveDatas")->find("\\\"IsSound\\\": false"), std::string::npos);
}

TEST_F(SaveManagerTest, FailedStoreWriteIsReportedNotSuccess) {
  auto save = Start(store);
  store.SetFailWrites(true);
  capture.Clear();
  EXPECT_FALSE(save->ForceSave());
  // Both messages are expected from a single call, so a failure on the first container does not
  // stop the attempt on the second.
  EXPECT_TRUE(capture.Contains(Level::Error, "saving SaveDatas failed"));
  EXPECT_TRUE(capture.Contains(Level::Error, "saving LocalSaveDatas failed"));
  store.SetFailWrites(false);
  // A failed save leaves the manager usable: once the store accepts writes again, the next call
  // succeeds.
  EXPECT_TRUE(save->ForceSave());
}

TEST_F(SaveManagerTest, SizeCheckWarnsAbove512AndErrsAbove768Kilobytes) {
  auto save = Start(store);
  auto* tutor = save->GetSaveData<Tutor::TutorSaveData>();
  ASSERT_TRUE(save->ForceSave());
  // Size of the container while the tutorial list is empty; the cases below fill it up from here
  // to an exact length.
  const size_t base = store.GetString("SaveDatas")->size();
  EXPECT_EQ(capture.CountAny("SaveData have size"), 0u);

  const struct {
    size_t characters;
    Level level;
    const char* size;
  } cases[] = {{300'000, Level::Warning, "585.9375"}, {400'000, Level::Error, "781.25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.characters);
    // The list entry adds its own characters plus quotes, indentation and a line break.
    tutor->Tutors = {std::string(c.characters - base - 14, 'a')};
    capture.Clear();
    // Size is reported but does not block: the save succeeds even above the upper limit.
    EXPECT_TRUE(save->ForceSave());
    ASSERT_EQ(store.GetString("SaveDatas")->size(), c.characters);
    EXPECT_EQ(capture.Count(c.level,
                            std::string("SaveData have size ") + c.size + "!!! IOS have limits total 1Mb for iCloud"),
              1u);
    EXPECT_EQ(capture.CountAny("SaveData have size"), 1u);  // one key, one level
  }
}

// The size check counts UTF-16 units, not bytes, also for a record whose
// text is kept from an earlier save while another record changes.
TEST_F(SaveManagerTest, SizeCheckCountsUnitsOfKeptRecordTexts) {
  auto save = Start(store);
  auto* tutor = save->GetSaveData<Tutor::TutorSaveData>();
  auto* economy = save->GetSaveData<EconomySaveData>();
  std::string wide;
  for (int i = 0; i < 200'000; ++i) wide += "\xC3\xA9";  // 400,000 bytes, 200,000 units
  tutor->Tutors = {wide};
  ASSERT_TRUE(save->ForceSave());
  economy->Stars += 1;
  ASSERT_TRUE(save->ForceSave());
  // 200,000 units are about 391 KB and stay below the first limit. Counting bytes instead would
  // give about 781 KB and an error.
  EXPECT_EQ(capture.CountAny("SaveData have size"), 0u);

  for (int i = 0; i < 70'000; ++i) wide += "\xC3\xA9";  // 270,000 units: above 512 KB, below 768
  tutor->Tutors = {wide};
  ASSERT_TRUE(save->ForceSave());
  // Just the economy record changes, so the size of the unchanged tutorial text has to be counted
  // again in the total.
  economy->Stars += 1;
  ASSERT_TRUE(save->ForceSave());
  // 270,000 units are about 527 KB. Both saves since the text grew must warn; a single warning
  // would mean that the size of the kept text was lost in the second.
  EXPECT_EQ(capture.Count(Level::Warning, "SaveData have size"), 2u);
  EXPECT_EQ(capture.Count(Level::Error, "SaveData have size"), 0u);
}

TEST(SaveManagerSize, CountsUtf16CodeUnits) {
  // 512 units of two bytes each make exactly 1024 bytes.
  EXPECT_FLOAT_EQ(SaveManager::SizeKilobytes(std::string(512, 'a')), 1.0f);
  // "é" is one UTF-16 unit in two UTF-8 bytes; U+1F600 two units in four bytes.
  EXPECT_FLOAT_EQ(SaveManager::SizeKilobytes("\xC3\xA9"), 2.0f / 1024.0f);
  EXPECT_FLOAT_EQ(SaveManager::SizeKilobytes("\xF0\x9F\x98\x80"), 4.0f / 1024.0f);
  // Long mixed texts, whose sequences straddle the eight-byte steps.
  std::string mixed = "a";
  // The single leading "a" moves the two-byte sequences to odd offsets: they start at 1, 3, 5 and
  // 7, so the fourth covers bytes 7 and 8 and crosses the first eight-byte boundary.
  for (int i = 0; i < 100; ++i) mixed += "\xC3\xA9";
  for (int i = 0; i < 50; ++i) mixed += "\xF0\x9F\x98\x80";
  mixed += "bc";
  // Three plain letters, 100 sequences of one unit and 50 of two units give 203 units, or 406
  // bytes.
  EXPECT_FLOAT_EQ(SaveManager::SizeKilobytes(mixed), (3 + 100 + 100) * 2.0f / 1024.0f);
}

TEST(SaveDataLoad, ReadsFreshRecordsAndFallsBackToTheCurrentOne) {
  engine::log::Capture capture;
  EconomySaveData current;  // held by value, not by a shared pointer
  current.Stars = 3;
  current.SetSoftMoney(5);
  const auto loaded = current.Load(R"({"Stars": 8, "Extra": true})");
  // Load builds a new record and leaves the one it is called on alone, so the caller has to use
  // the returned pointer.
  ASSERT_NE(loaded.get(), &current);
  EXPECT_EQ(dynamic_cast<EconomySaveData&>(*loaded).Stars, 8);
  EXPECT_EQ(dynamic_cast<EconomySaveData&>(*loaded).SoftMoney(), 70000);  // fresh defaults, not the current record's

  // The text breaks off before the value. The result then carries the current record's Stars of 3
  // rather than the default of 0.
  const auto kept = current.Load("{\"Stars\": ");
  EXPECT_EQ(dynamic_cast<EconomySaveData&>(*kept).Stars, 3);
  EXPECT_TRUE(current.LastLoadFailed());
  // The single error belongs to the cut text; the unknown member "Extra" in the first load raised
  // none.
  EXPECT_EQ(capture.Count(Level::Error, "Save Exception "), 1u);

  auto shared = std::make_shared<EconomySaveData>();
  // For a record owned by a shared pointer, the fallback is that very object and not a copy, so
  // pointers held elsewhere stay valid.
  EXPECT_EQ(shared->Load("").get(), shared.get());
  EXPECT_EQ(capture.Count(Level::Error, "String for loading is null or empty!!!"), 1u);
}

TEST_F(SaveManagerTest, UnregisteredRecordIsNullWithAnError) {
  auto save = Start(store);
  // Asking for a type missing from the manager's record list gives null and an error naming the
  // type, not an exception or a new record, so a caller has to allow for null.
  EXPECT_EQ(save->GetSaveData<NotRegisteredSaveData>(), nullptr);
  EXPECT_EQ(capture.Count(Level::Error, "SaveData type NotRegisteredSaveData isn't registered"), 1u);
}

TEST_F(SaveManagerTest, OwnersChangeTheLiveInstancesInPlace) {
  auto save = Start(store);
  auto* economy = save->GetSaveData<EconomySaveData>();
  // Repeated calls give the same address. An owner may keep the pointer and edit through it, and
  // the next save picks the change up without a separate hand-over.
  EXPECT_EQ(save->GetSaveData<EconomySaveData>(), economy);
  economy->Stars = 11;
  ASSERT_TRUE(save->ForceSave());
  auto reloaded = Start(store);
  EXPECT_EQ(reloaded->GetSaveData<EconomySaveData>()->Stars, 11);
}

TEST_F(SaveManagerTest, DumpsRecordNamesPerKey) {
  auto save = Start(store);
  // The names come in registration order, the same order in which the records appear in the stored
  // containers, so this also shows which container each record belongs to.
  EXPECT_EQ(save->DumpState().dump(),
            R"({"SaveDatas":["DateTimeSaveData","EconomySaveData","SlotSaveData","MapSaveData",)"
            R"("WheelFortuneSaveData","TutorSaveData","RaidSaveData"],)"
            R"("LocalSaveDatas":["RateUsSaveData","SettingSaveDate"]})");
}

}  // namespace
}  // namespace Tavrix
