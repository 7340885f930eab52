// When the tutorial starts (or never does), what it gives a new player, what
// it saves, and what a restart finds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ad/tutorial_state.h"
#include "engine/base/log.h"
#include "engine/store/memory_key_value_store.h"
#include "map/map_collaborators.h"
#include "slot/slot_tutor_link.h"
#include "tutor_rig.h"

namespace tutor_test {
namespace {

using engine::log::Level;
using List = std::vector<std::string>;

// A stored game: the village's map and building levels and the balance.
// Rivals struck just now (the fake clock's time), so none strikes at start-up.
void StoreGame(engine::IKeyValueStore& store, int currentMap, std::vector<int> levels, int coins) {
  // No TutorSaveData is written, so a game opened on this store finds no mark that its tutorial
  // has begun.
  nlohmann::ordered_json map;
  map["CurrentMap"] = currentMap;
  map["BuildingsProgress"] = levels;
  map["DateTimeLastAttack"] = "2026-01-01T00:00:00Z";
  nlohmann::ordered_json economy;
  economy["_softMoney"] = coins;
  nlohmann::ordered_json container;
  container["SaveDatas"]["MapSaveData"] = map.dump(2);
  // Each record is turned into text first and stored as a string inside the container, so reading
  // one back takes two parses, as StoredTutors does.
  container["SaveDatas"]["EconomySaveData"] = economy.dump(2);
  store.SetString("SaveDatas", container.dump(2));
}

// The saved TutorSaveData::Tutors, as a fresh start reads it.
List StoredTutors(const engine::IKeyValueStore& store) {
  const auto text = store.GetString("SaveDatas");
  // An empty list means either nothing saved yet or a record with no marks. A container without
  // TutorSaveData makes at() throw instead, so call this on a store the game has saved to or on an
  // untouched one.
  if (!text) return {};
  const auto container = nlohmann::json::parse(*text);
  const auto record = nlohmann::json::parse(container.at("SaveDatas").at("TutorSaveData").get<std::string>());
  return record.at("Tutors").get<List>();
}

// Makes an error logged anywhere in a test fail it, even when its own checks pass. Games are
// locals of the test body, so they are gone before the store and clock they point to.
class TutorStartTest : public ::testing::Test {
 protected:
  // Runs after the test body, so errors logged while its games shut down count too. ADD_FAILURE
  // does not return, so every such entry is listed.
  ~TutorStartTest() override {
    for (const auto& entry : log.Entries()) {
      if (entry.level >= Level::Error) ADD_FAILURE() << entry.text;
    }
  }

  engine::log::Capture log;
  engine::MemoryKeyValueStore store;
  engine::FakeClock clock;
};

TEST_F(TutorStartTest, StartsOnTheFifthFrameAndSavesThatItBegan) {
  TutorGame game{store, clock};
  // Compared as text, which fixes the order of the keys as well as their values.
  EXPECT_EQ(game.dump.Snapshot()["TutorManager"].dump(),
            R"({"IsActive":false,"IndexStep":0,"IsFirstTutorFinish":false})");
  game.Frames(4);
  EXPECT_FALSE(game.Tutor().IsActive());
  EXPECT_FALSE(game.Tutor().IsFirstTutorFinish());
  EXPECT_TRUE(game.recorder->Take().empty());
  EXPECT_FALSE(game.Locks().HasLock());
  EXPECT_TRUE(StoredTutors(store).empty());

  game.Frames(1);
  EXPECT_TRUE(game.Tutor().IsActive());
  // The flag turns true as the tutorial begins, not when it is completed; only IsActive tells a
  // running tutorial from a finished one.
  EXPECT_TRUE(game.Tutor().IsFirstTutorFinish());
  // The recorder adds "scroll locked" to a screen entry when that lock is held, so the bare
  // "screen 0" also proves that the screen change goes out before the scroll lock is taken.
  EXPECT_EQ(game.recorder->Take(), (List{"show 0", "screen 0"}));
  EXPECT_EQ(StoredTutors(store), List{"FirstTutor"});
  EXPECT_EQ(game.dump.Snapshot()["TutorManager"].dump(),
            R"({"IsActive":true,"IndexStep":0,"IsFirstTutorFinish":true})");
  game.WalkTo(3);
  EXPECT_EQ(game.dump.Snapshot()["TutorManager"].dump(),
            R"({"IsActive":true,"IndexStep":3,"IsFirstTutorFinish":true})");
}

TEST_F(TutorStartTest, APrivacyRequestInTheFirstFramesHoldsTheStartUntilAccepted) {
  TutorGame game{store, clock};
  game.Frames(2);
  game.Send(Events::OpenPrivacyAcceptEvent{});
  game.Send(Events::OpenPrivacyAcceptEvent{});  // the window opened again
  // Far beyond the five-frame delay, so only the pending request can be holding the start.
  game.Frames(30);
  EXPECT_FALSE(game.Tutor().IsActive());
  EXPECT_TRUE(game.recorder->Take().empty());
  EXPECT_TRUE(StoredTutors(store).empty());

  game.Send(Events::PrivacyAcceptEvent{});
  // No frame runs between the answer and this check: the start happens inside Send. One answer is
  // enough for two requests.
  EXPECT_TRUE(game.Tutor().IsActive());
  EXPECT_EQ(game.Tutor().IndexStep(), 0);
  EXPECT_EQ(game.recorder->Take(), (List{"show 0", "screen 0"}));
  EXPECT_EQ(game.TutorLocks(), (std::set<std::string>{"Scroll", "Window"}));

  // A second answer starts nothing more.
  game.Send(Events::PrivacyAcceptEvent{});
  EXPECT_TRUE(game.recorder->Take().empty());
  EXPECT_EQ(StoredTutors(store), List{"FirstTutor"});
}

TEST_F(TutorStartTest, PrivacyAnswersWithoutARequestOrAfterTheStartChangeNothing) {
  TutorGame game{store, clock};
  game.Frames(2);
  game.Send(Events::PrivacyAcceptEvent{});  // nobody asked: the wait goes on
  EXPECT_FALSE(game.Tutor().IsActive());
  // 2 + 3 makes the usual five frames, so the stray answer neither shortened nor restarted the
  // wait.
  game.Frames(3);
  EXPECT_TRUE(game.Tutor().IsActive());

  game.WalkTo(2);
  // Drops what the walk recorded, so the check below sees only the effect of the late events.
  game.recorder->Take();
  game.Send(Events::OpenPrivacyAcceptEvent{});
  game.Send(Events::PrivacyAcceptEvent{});
  EXPECT_EQ(game.Tutor().IndexStep(), 2);
  EXPECT_TRUE(game.recorder->Take().empty());
}

TEST_F(TutorStartTest, ANewPlayerStartsWithAtLeast70000Coins) {
  const struct {
    int stored, balance;
  } cases[] = {{0, 70000}, {12345, 70000}, {69999, 70000}, {70000, 70000}, {250000, 250000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::MemoryKeyValueStore fresh;
    StoreGame(fresh, 0, {0, 0, 0, 0, 0}, c.stored);
    TutorGame game{fresh, clock};
    game.StartUp();
    ASSERT_TRUE(game.Tutor().IsActive());
    EXPECT_EQ(game.Economy().SoftMoney(), c.balance);
    // Saved with the tutorial's start.
    TutorGame reread{fresh, clock};
    // The second game has run no frames, so this balance was loaded from the store and is not a
    // fresh top-up.
    EXPECT_EQ(reread.Economy().SoftMoney(), c.balance);
  }
}

TEST_F(TutorStartTest, AVillageWithABuildingNeverSeesTheTutorial) {
  const struct {
    const char* name;
    int map;
    std::vector<int> levels;
  } cases[] = {
      {"a first level on the first map", 0, {1, 0, 0, 0, 0}},
      {"a later map, still empty", 1, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryKeyValueStore fresh;
    // 500 is below the 70000 floor, so a wrongly given top-up would show in the balance.
    StoreGame(fresh, c.map, c.levels, 500);
    TutorGame game{fresh, clock};
    game.Frames(10);
    EXPECT_FALSE(game.Tutor().IsActive());
    EXPECT_TRUE(game.Tutor().IsFirstTutorFinish());
    // The mark is saved even though no step was shown.
    EXPECT_EQ(StoredTutors(fresh), List{"FirstTutor"});
    EXPECT_TRUE(game.recorder->Take().empty());
    EXPECT_FALSE(game.Locks().HasLock());
    EXPECT_EQ(game.Economy().SoftMoney(), 500);  // no top-up
  }

  // Building in the first frames counts too.
  TutorGame game{store, clock};
  // Bought after the game is set up but before its first frame, so a village check made only
  // during setup would miss it.
  game.Map().UpgradeBuilding(0);
  game.Frames(10);
  EXPECT_FALSE(game.Tutor().IsActive());
  EXPECT_EQ(StoredTutors(store), List{"FirstTutor"});
}

TEST_F(TutorStartTest, ARestartNeverResumesTheTutorialNorKeepsItsLocks) {
  {
    TutorGame first{store, clock};
    first.StartUp();
    first.WalkTo(5);
    ASSERT_EQ(first.TutorLocks(), (std::set<std::string>{"Scroll", "Window", "Attack", "Spin"}));
  }  // the player quits in the middle
  TutorGame second{store, clock};
  second.Frames(20);
  EXPECT_FALSE(second.Tutor().IsActive());
  EXPECT_EQ(second.Tutor().IndexStep(), 0);
  EXPECT_TRUE(second.Tutor().IsFirstTutorFinish());
  EXPECT_FALSE(second.Locks().HasLock());
  EXPECT_TRUE(second.recorder->Take().empty());
  EXPECT_TRUE(second.Tutor().GetSlotsForTutor().empty());
  second.Spin();
  EXPECT_EQ(second.lastReels.size(), 3u);  // the machine is free
}

TEST_F(TutorStartTest, AFinishedTutorialStaysFinishedAcrossARestart) {
  {
    TutorGame first{store, clock};
    first.StartUp();
    // The last step is 9, so the walk to 10 ends when the tutorial turns inactive, not by reaching
    // an index.
    first.WalkTo(10);
    ASSERT_FALSE(first.Tutor().IsActive());
  }
  // Marked at the start and again at the end.
  EXPECT_EQ(StoredTutors(store), (List{"FirstTutor", "FirstTutor"}));
  TutorGame second{store, clock};
  second.Frames(20);
  EXPECT_FALSE(second.Tutor().IsActive());
  EXPECT_TRUE(second.Tutor().IsFirstTutorFinish());
  EXPECT_TRUE(second.recorder->Take().empty());
  EXPECT_EQ(StoredTutors(store), (List{"FirstTutor", "FirstTutor"}));
}

TEST_F(TutorStartTest, TheGameReadsTheTutorialThroughItsInterfaces) {
  TutorGame game{store, clock};
  TutorManager* tutor = &game.Tutor();
  // The pointers are converted to the interface type before comparing, so equality means one
  // shared object behind all three interfaces, not separate instances.
  EXPECT_EQ(&game.Resolve<Tavrix::ITutorState>(), tutor);
  EXPECT_EQ(&game.Resolve<Tavrix::Ad::ITutorialState>(), tutor);
  EXPECT_EQ(&game.Resolve<Tavrix::Slot::ISlotTutorLink>(), tutor);

  // Rival villages of the tutorial's attack stand on the second map.
  game.StartUp();
  ASSERT_TRUE(game.Resolve<Tavrix::ITutorState>().IsActive());
  // Maps count from 0 and the new player is still on map 0, so 1 cannot simply be the player's own
  // map.
  EXPECT_EQ(game.Map().GetLevelMap(game.Map().AddRandomPlayer()), 1);
}

}  // namespace
}  // namespace tutor_test
