// The save containers are written from each record's kept text, rebuilt only
// when a field changed: the bytes stored must be exactly those of writing
// every record afresh, after any change of any field, and a save that
// changes nothing writes nothing. Saves reach the store as one group per
// save, and a Batch holds the saves made inside it for one group at its end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "economy/economy_save_data.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/data/json_writer.h"
#include "engine/store/memory_key_value_store.h"
#include "events/raid_events.h"
#include "fortune/wheel_fortune_save_data.h"
#include "map/map_manager.h"
#include "map/map_save_data.h"
#include "raid/raid_save_data.h"
#include "rating/rate_us_save_data.h"
#include "root/game_save_records.h"
#include "slot/slot_manager.h"
#include "slot/slot_save_data.h"
#include "sound/setting_manager.h"
#include "sound/setting_save_date.h"
#include "support/game_rig.h"
#include "time/date_time_save_data.h"
#include "tutor/tutor_save_data.h"

namespace Tavrix {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The container text of the given records, each written afresh.
template <typename... Records>
std::string FreshContainer(SaveManager& save) {
  // The comma fold runs this assignment once for each record type, in the order of the template
  // arguments, and files the text under the record's own RecordName().
  SaveManager::HelpSaveDatas container;
  ((container.SaveDatas[std::string(Records::RecordName())] = save.GetSaveData<Records>()->Save()), ...);
  return engine::json::ToText(container);
}

// The list below has to match the records stored under SAVE_KEY: the tests compare whole container
// texts, so a record missing here, or one too many, makes every comparison fail.
std::string FreshProgress(SaveManager& save) {
  return FreshContainer<TimeUtils::DateTimeSaveData, EconomySaveData, Slot::SlotSaveData, MapSaveData,
                        WheelFortune::WheelFortuneSaveData, Tutor::TutorSaveData, Raid::RaidSaveData>(save);
}
// The same for LOCAL_SAVE_KEY, whose container holds the rate-us and setting records instead of
// the player's progress.
std::string FreshLocal(SaveManager& save) {
  return FreshContainer<RateUs::RateUsSaveData, Sound::SettingSaveDate>(save);
}

// Counts what reaches the store: container writes, and the groups they come in.
class GroupCountingStore final : public engine::IKeyValueStore {
 public:
  std::optional<std::string> GetString(std::string_view key) const override { return inner.GetString(key); }
  // Of the forwarded writes only this one is counted, because the containers are stored as
  // strings; SetInt, SetValue and DeleteKey pass through without touching the counters.
  void SetString(std::string_view key, std::string_view value) override {
    ++writes;
    if (!inGroup) ++writesOutsideGroups;
    inner.SetString(key, value);
  }
  std::optional<int64_t> GetInt(std::string_view key) const override { return inner.GetInt(key); }
  void SetInt(std::string_view key, int64_t value) override { inner.SetInt(key, value); }
  bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
  std::optional<engine::StoredValue> GetValue(std::string_view key) const override { return inner.GetValue(key); }
  void SetValue(std::string_view key, const engine::StoredValue& value) override { inner.SetValue(key, value); }
  void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
  bool LastWriteFailed() const override { return inner.LastWriteFailed(); }
  // One flag is enough because groups may not nest: a second BeginWrites before CommitWrites is
  // reported as a test failure. The group is counted here, so one that ends up with no writes
  // still adds to groups.
  void BeginWrites() override {
    EXPECT_FALSE(inGroup) << "groups do not nest";
    inGroup = true;
    ++groups;
  }
  // SetString has already put each value into inner, so nothing is left to apply here; a value can
  // be read back before its group is committed. The result only tells whether inner's last write
  // failed.
  bool CommitWrites() override {
    inGroup = false;
    return !inner.LastWriteFailed();
  }

  engine::MemoryKeyValueStore inner;
  bool inGroup = false;
  int groups = 0, writes = 0, writesOutsideGroups = 0;
};

// The records are changed directly, past their managers, so ForceSave() has to find out by itself
// which fields differ from the text it kept.
TEST(SaveText, EveryChangeOfEveryFieldIsWrittenAsAFreshTextWould) {
  engine::MemoryKeyValueStore store;
  SaveManager save{GameSaveRecords()};
  save.Inject(store);
  save.Initialize();
  // These references, and the steps that capture them, point at the records the manager saves, so
  // an assignment in a step is what the next ForceSave() sees.
  auto& time = *save.GetSaveData<TimeUtils::DateTimeSaveData>();
  auto& economy = *save.GetSaveData<EconomySaveData>();
  auto& slot = *save.GetSaveData<Slot::SlotSaveData>();
  auto& map = *save.GetSaveData<MapSaveData>();
  auto& wheel = *save.GetSaveData<WheelFortune::WheelFortuneSaveData>();
  auto& tutor = *save.GetSaveData<Tutor::TutorSaveData>();
  auto& raid = *save.GetSaveData<Raid::RaidSaveData>();
  auto& rate = *save.GetSaveData<RateUs::RateUsSaveData>();
  auto& setting = *save.GetSaveData<Sound::SettingSaveDate>();
  const DateTime noon = DateTime::FromCivil(2026, 5, 6, 12, 0, 0, 0, DateTimeKind::Utc);

  // Each step changes what a kept text could miss: the same instant in
  // another kind or offset, -0 for 0, one list item, one map entry, back
  // to an earlier value.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"coins", [&] { economy.SetSoftMoney(economy.SoftMoney() + 1); }},
      {"stars and multi", [&] { economy.Stars = 3, economy.Multi = 2; }},
      {"energy", [&] { slot.SetEnergy(slot.Energy() + 1); }},
      {"one drop counter", [&] { slot.CurNumberDrops = {1, 2, 3}; }},
      {"the same list again", [&] { slot.CurNumberDrops = {1, 2, 3}; }},
      {"a later drop counter", [&] { slot.CurNumberDrops[2] = 4; }},
      {"refill start", [&] { slot.StartUpdateEnergy = noon; }},
      {"same instant, local kind", [&] { slot.StartUpdateEnergy = noon.ToLocal(60); }},
      {"levels appear", [&] { map.BuildingsProgress = std::vector<int32_t>{0, 0, 0, 0, 0}; }},
      {"one level", [&] { (*map.BuildingsProgress)[3] = 1; }},
      {"one broken flag", [&] { map.BuildingsBroken = std::vector<bool>{false, true, false, false, false}; }},
      {"flag mended", [&] { (*map.BuildingsBroken)[1] = false; }},
      {"shields", [&] { map.CountShield = 2; }},
      {"anchor", [&] {
         // emplace() starts from an empty map, and the later anchor steps dereference it, so this
         // step must come before them. Its 0.0 prepares the next step: -0.0 == 0.0 is true, so a
         // plain comparison of the numbers would miss that change although the two are written
         // differently.
         time.GetDateTimeDatas.emplace();
         (*time.GetDateTimeDatas)["TimeSystemUnasleep"] = {noon, 0.0};
       }},
      {"anchor seconds -0", [&] { (*time.GetDateTimeDatas)["TimeSystemUnasleep"].Unasleep = -0.0; }},
      {"anchor seconds", [&] { (*time.GetDateTimeDatas)["TimeSystemUnasleep"].Unasleep = 12.25; }},
      {"second anchor", [&] { (*time.GetDateTimeDatas)["Other"] = {noon, 1.0}; }},
      {"wheel day", [&] { wheel.DayLastSpin = noon; }},
      {"tutorial", [&] { tutor.Tutors.push_back("FirstTutor"); }},
      {"tutorial name", [&] { tutor.Tutors.back() = "FirstTutoR"; }},
      {"raid target", [&] { raid.CurrentTarget = Raid::RaidTarget{"Bjorn", 25000}; }},
      {"raid reward", [&] { raid.CurrentTarget->MaxReward = 25001; }},
      {"raid over", [&] { raid.CurrentTarget.reset(); }},
      {"rate-us", [&] { rate.DateShow = noon, rate.IsRateUsAccept = true; }},
      {"music", [&] { setting.IsMusic = false; }},
      {"music back", [&] { setting.IsMusic = true; }},
  };
  // A first save gives every record a kept text, so that each step below tests a change to an
  // existing text and not a first write.
  ASSERT_TRUE(save.ForceSave());
  // The steps build on each other and cannot be reordered freely. The drop counters go from {1, 2,
  // 3} to the same list and then to {1, 2, 4}, where index 2 exists only because of the earlier
  // steps; the raid reward likewise needs the target set just before it.
  for (const auto& [name, change] : steps) {
    SCOPED_TRACE(name);
    change();
    ASSERT_TRUE(save.ForceSave());
    // Both containers are compared after every step, although a step touches records of just one
    // of them: the other must keep its text unchanged. A key that is absent fails too, as an empty
    // optional never equals a string.
    EXPECT_EQ(store.GetString(SaveManager::SAVE_KEY), FreshProgress(save));
    EXPECT_EQ(store.GetString(SaveManager::LOCAL_SAVE_KEY), FreshLocal(save));
  }
}

// The game played through its real root: after every spin, purchase and
// switch the stored texts are those of writing each record afresh; a spin
// writes one group per save that changes something.
TEST(SaveText, PlayedGameStoresFreshTextsInOneGroupPerSave) {
  // The fixed seed comes before the root is built, so draws made during start-up and the 300 spins
  // repeat from run to run.
  engine::Random::Seed(3);
  // Declared before the rig, which is given a plain pointer to it, so the store is destroyed after
  // the rig.
  GroupCountingStore store;
  test_support::GameRig rig;
  rig.clock.SetSecondsSinceBoot(-1);
  // The store has to be in place before StartRoot() builds the game on the rig's services.
  rig.services.store = &store;
  auto& container = rig.StartRoot().GetContainer();
  auto& save = container.Resolve<SaveManager>();
  auto& slot = container.Resolve<Slot::SlotManager>();
  auto& map = container.Resolve<MapManager>();
  auto& economy = container.Resolve<EconomyManager>();
  auto& settings = container.Resolve<Sound::SettingManager>();
  auto& events = container.Resolve<EventManager>();
  save.ForceSave();
  // No ForceSave() is made here: the managers must have saved their own changes by the end of the
  // step, and a change left unsaved shows up as a difference.
  const auto expectFresh = [&](int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_EQ(store.GetString(SaveManager::SAVE_KEY), FreshProgress(save));
    EXPECT_EQ(store.GetString(SaveManager::LOCAL_SAVE_KEY), FreshLocal(save));
  };
  for (int step = 0; step < 300; ++step) {
    // Topping up below 3 keeps energy available, so the spin below must give a result each time.
    if (slot.GetEnergy() < 3) slot.AddEnergy(50);
    ASSERT_FALSE(slot.TryGenerate().empty());
    const Prize prize = slot.TryGetPrize();
    // No attack or raid is played out; the event that ends it is sent at once so that the next
    // spin can follow.
    if (prize.TypePrize == TypePrize::Attack) events.Send(Events::EndAttackEvent{});
    if (prize.TypePrize == TypePrize::Raid) events.Send(Events::EndRaidEvent{});
    // This runs at steps 7, 57, 107, 157, 207 and 257, and step % 5 is 2 in each case, so it is
    // building 2 that is asked to upgrade every time.
    if (step % 50 == 7) map.UpgradeBuilding(step % 5, MapManager::PLAYER_ID);
    // Steps 11, 71, 131, 191 and 251 flip the music, which changes the local container while the
    // others mostly change progress.
    if (step % 60 == 11) settings.SetIsMusicOn(!settings.IsMusicOn());
    if (step % 40 == 13) economy.SetMulti(economy.Multi() + 1);
    expectFresh(step);
  }
  EXPECT_EQ(store.writesOutsideGroups, 0);
  // With 300 steps this asks for more than one group per step on average, so the zero above cannot
  // come from a store that was never written to.
  EXPECT_GT(store.groups, 300);

  // A save that changes nothing writes nothing.
  const int groups = store.groups, writes = store.writes;
  // Having nothing to write still counts as success, so the result is true while both counters
  // stay where they were.
  EXPECT_TRUE(save.ForceSave());
  economy.AddSoftMoney(0);
  EXPECT_EQ(store.groups, groups);
  EXPECT_EQ(store.writes, writes);
}

// Three saves are asked for, one of them in a nested batch, and the store is looked at both before
// and after the outer batch ends.
TEST(SaveText, ABatchHoldsItsSavesForOneGroupAtTheOutermostEnd) {
  GroupCountingStore store;
  SaveManager save{GameSaveRecords()};
  save.Inject(store);
  save.Initialize();
  auto& economy = *save.GetSaveData<EconomySaveData>();
  {
    SaveManager::Batch outer(save);
    economy.SetSoftMoney(1);
    // Inside a batch the save reports true although nothing has reached the store yet.
    EXPECT_TRUE(save.ForceSave());
    {
      // This batch ends while outer is still open, so its end must not write; the zero groups
      // checked below would show it.
      SaveManager::Batch inner(save);
      economy.Stars = 1;
      EXPECT_TRUE(save.ForceSave());
    }
    economy.Multi = 2;
    EXPECT_TRUE(save.ForceSave());
    // The count is taken from the store's creation, so this also requires that Initialize() opened
    // no group.
    EXPECT_EQ(store.groups, 0);
    EXPECT_FALSE(store.HasKey(SaveManager::SAVE_KEY));
  }
  // The write happens as outer goes out of scope, which is why these checks stand after the block.
  // Soft money 1, Stars 1 and Multi 2 came from three saves but arrive in one group.
  EXPECT_EQ(store.groups, 1);
  EXPECT_EQ(store.writes, 2);  // both containers, first written
  EXPECT_EQ(store.GetString(SaveManager::SAVE_KEY), FreshProgress(save));
  {
    SaveManager::Batch idle(save);  // nothing asked: nothing written
  }
  EXPECT_EQ(store.groups, 1);
}

}  // namespace
}  // namespace Tavrix
