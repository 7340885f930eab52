#pragma once
// The map, raid and attack managers wired with their real collaborators (the
// bus, locks, save store, wallet) over an in-memory store and a fake device
// clock, with recording stand-ins for the slot engine's spin counters, the
// tutorial and the analytics reports. A World outlives the games played on
// it, so a second Game over the same World is a restart.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_events.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "root/game_save_records.h"
#include "core/manager_bindings.h"
#include "core/save_manager.h"
#include "core/texts.h"
#include "support/game_rig.h"
#include "economy/economy_manager.h"
#include "engine/data/state_dump.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/economy_events.h"
#include "events/map_events.h"
#include "events/raid_events.h"
#include "events/sound_events.h"
#include "map/building_positions.h"
#include "map/map_collaborators.h"
#include "map/map_manager.h"
#include "map/map_save_data.h"
#include "raid/attack_manager.h"
#include "raid/raid_manager.h"

namespace map_test {

using Tavrix::Map;
using Tavrix::MapManager;
using Tavrix::MapManagerSettings;
using Tavrix::MapSaveData;

// The position in `prices` fixes the rest: for "mill" with {100, 200}, the first entry becomes
// level 1 at 100 with sprite "mill_1", the second level 2 at 200 with "mill_2".
inline Map::Building MakeBuilding(std::string name, std::vector<int32_t> prices) {
  Map::Building building;
  building.Name = std::move(name);
  for (size_t k = 0; k < prices.size(); ++k) {
    Map::Building::Upgrade upgrade;
    upgrade.Level = static_cast<int32_t>(k) + 1;
    upgrade.Price = prices[k];
    upgrade.Sprite = building.Name + "_" + std::to_string(k + 1);
    building.Upgrades.push_back(upgrade);
  }
  return building;
}

// Three small maps: "Meadow" (a mill of 2 levels and a bakery of 3),
// "Harbor" (a dock of 1 level), "Peak" (a lodge of 2 levels).
inline MapManagerSettings SmallMaps() {
  MapManagerSettings settings;
  const auto add = [&](std::string name, std::vector<Map::Building> buildings) {
    MapManagerSettings::MapSettings entry;
    entry.Map.Name = std::move(name);
    entry.Map.Buildings = std::move(buildings);
    settings.Maps.push_back(std::move(entry));
  };
  // Tests do sums with these figures: Meadow has 5 levels in total, Harbor 1 and Peak 2. Changing
  // a price or a level here breaks their expected coins and building totals.
  add("Meadow", {MakeBuilding("mill", {100, 200}), MakeBuilding("bakery", {50, 60, 70})});
  add("Harbor", {MakeBuilding("dock", {1000})});
  add("Peak", {MakeBuilding("lodge", {10, 20})});
  settings.DestroyedSprite = "ruin";
  return settings;
}

struct SpinCounts final : Tavrix::ISpinCounts {
  int32_t GlobalSpinsCount() const override { return global; }
  int32_t MapSpinsCount() const override { return map; }
  int32_t global = 0;
  int32_t map = 0;
};

struct Tutor final : Tavrix::ITutorState {
  bool IsActive() const override { return active; }
  bool active = false;
};

// Every report as text: "level_start 0", "level_finish 0 3600 12 7",
// "level_upgrade 0 0 60 12 7".
struct Analytics final : Tavrix::ILevelAnalytics {
  void LevelStart(int32_t level) override { reports.push_back("level_start " + std::to_string(level)); }
  void LevelFinish(int32_t level, int32_t time, int32_t global, int32_t map) override {
    reports.push_back("level_finish " + Join({level, time, global, map}));
  }
  void LevelUpgrade(int32_t level, int32_t progress, int32_t time, int32_t global, int32_t map) override {
    reports.push_back("level_upgrade " + Join({level, progress, time, global, map}));
  }
  static std::string Join(std::vector<int32_t> values) {
    std::string text;
    for (const int32_t v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
  }
  std::vector<std::string> reports;
};

// The player's store and device clock, shared by consecutive runs.
struct World {
  engine::MemoryKeyValueStore store;
  engine::FakeClock clock;
  // The manager writes online prices into this very object, so they stay in force for a later Game
  // over the same World.
  MapManagerSettings maps = SmallMaps();
  Tavrix::Raid::RaidManagerSettings raid;
  Tavrix::Raid::AttackManagerSettings attack;
  Tavrix::BuildingPositions positions;

  World() {
    raid.RewardSoft = {1000, 6000};
    raid.FakeNames = {"Captain Biscuit", "Granny Thistle", "Baron Puddlefoot"};
    attack.RewardSoft = {300, 400};
    attack.BlockedRewardSoft = {30, 40};
  }
};

// Everything the managers announce, in order, as short texts.
struct Journal {
  // Village, building and level, as in "BuildingUpgrade 0 1 3". "none" marks an event without an
  // upgrade, which is how the purchase that completes a map arrives.
  void OnBuildingUpgrade(const Tavrix::Events::BuildingUpgrade& e) {
    entries.push_back("BuildingUpgrade " + std::to_string(e.PlayerId) + " " + std::to_string(e.BuildingNum) + " " +
                      (e.Upgrade ? std::to_string(e.Upgrade->Level) : "none"));
  }
  void OnBuildAattacked(const Tavrix::Events::BuildAattacked& e) {
    entries.push_back("BuildAattacked " + std::to_string(e.PlayerId) + " " + std::to_string(e.BuildingNum) + " " +
                      (e.Upgrade ? std::to_string(e.Upgrade->Level) : "none"));
  }
  void OnMapUgraded(const Tavrix::Events::MapUgraded& e) {
    entries.push_back("MapUgraded " + (e.Map ? e.Map->Name : std::string("none")));
  }
  void OnStars(const Tavrix::Events::StarsUpdateEvent& e) { entries.push_back("Stars " + std::to_string(e.Stars)); }
  void OnSound(const Tavrix::Events::Game_PlaySound& e) {
    const auto* name = std::get_if<std::string>(&e.Name);
    entries.push_back("Sound " + (name ? *name : std::string("clip")));
  }
  void OnStartRaid() { entries.push_back("StartRaid"); }
  void OnEndRaid() { entries.push_back("EndRaid"); }
  void OnRaidReward(const Tavrix::Events::RaidRewardAppliedEvent& e) {
    entries.push_back("RaidReward " + (e.Reward ? std::to_string(e.Reward->RewardSoft) : std::string("none")));
  }
  void OnStartAttack() { entries.push_back("StartAttack"); }
  void OnEndAttack() { entries.push_back("EndAttack"); }
  void OnAttackReward(const Tavrix::Events::AttackRewardAppliedEvent& e) {
    entries.push_back("AttackReward " + std::to_string(e.Reward.RewardSoft) + (e.Reward.Blocked ? " blocked" : ""));
  }

  // The entries starting with `prefix`, in order.
  std::vector<std::string> Only(const std::string& prefix) const {
    // A plain prefix match: "Stars 1" also finds "Stars 10". The whole event name, as in
    // "MapUgraded", picks out one kind of event.
    std::vector<std::string> found;
    for (const auto& entry : entries) {
      if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
    }
    return found;
  }

  // One list for the different events, so tests can check the order between kinds, such as a star
  // before its purchase.
  std::vector<std::string> entries;
};

// One run of the game. The members are built in the order they are declared, and that order
// carries the wiring: the container needs the time and the scheduler, the bindings need the
// container, and the manager references come from the bindings. Keep that order when adding a
// member.
class Game {
 public:
  explicit Game(World& shared) : world(shared) {
    container.Bind<engine::IKeyValueStore>(world.store);
    container.Bind<engine::IClock>(world.clock);
    container.Bind<engine::StateDump>(dump);
    container.Bind<Tavrix::ISpinCounts>(spins);
    container.Bind<Tavrix::ITutorState>(tutor);
    container.Bind<Tavrix::ILevelAnalytics>(analytics);
    container.Bind<Tavrix::IBuildingPositions>(world.positions);
    container.Bind(world.maps);
    container.Bind(world.raid);
    container.Bind(world.attack);
    test_support::LoadShippedTexts(texts);
    container.Bind(texts);  // the views' labels show their texts by key
    managers.InjectAll();
    using namespace Tavrix::Events;
    // Subscribed before Start, so announcements made during start-up are recorded too.
    events.Subscribe<BuildingUpgrade>(&journal, &Journal::OnBuildingUpgrade);
    events.Subscribe<BuildAattacked>(&journal, &Journal::OnBuildAattacked);
    events.Subscribe<MapUgraded>(&journal, &Journal::OnMapUgraded);
    events.Subscribe<StarsUpdateEvent>(&journal, &Journal::OnStars);
    events.Subscribe<Game_PlaySound>(&journal, &Journal::OnSound);
    events.Subscribe<StartRaidEvent>(&journal, &Journal::OnStartRaid);
    events.Subscribe<EndRaidEvent>(&journal, &Journal::OnEndRaid);
    events.Subscribe<RaidRewardAppliedEvent>(&journal, &Journal::OnRaidReward);
    events.Subscribe<StartAttackEvent>(&journal, &Journal::OnStartAttack);
    events.Subscribe<EndAttackEvent>(&journal, &Journal::OnEndAttack);
    events.Subscribe<AttackRewardAppliedEvent>(&journal, &Journal::OnAttackReward);
  }

  // Start-up in binding order. `beforeMap` may change the loaded records
  // before the map manager starts (a village as an earlier run left it).
  void Start(const std::function<void(MapSaveData&)>& beforeMap = {}) {
    // The save comes first because the managers after it work on its loaded records, and
    // `beforeMap` needs the record to exist.
    save.Initialize();
    economy.Initialize();
    if (beforeMap) beforeMap(*save.GetSaveData<MapSaveData>());
    map.Initialize();
    raid.Initialize();
  }

  // The live record that the managers work on. Changes made through it reach the store at the next
  // save and not before, which is why Stored may differ.
  MapSaveData& Player() { return *save.GetSaveData<MapSaveData>(); }
  // The player's village as the store holds it.
  MapSaveData Stored() {
    // A separate save manager reads the store afresh, so unsaved changes of the running game do
    // not show. The record is returned by value because this manager ends with the call.
    Tavrix::SaveManager reload{Tavrix::GameSaveRecords()};
    reload.Inject(world.store);
    reload.Initialize();
    return *reload.GetSaveData<MapSaveData>();
  }

  World& world;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  // A fixed step of 1/60 second runs the scheduler once, so routines advance when a test drives
  // them.
  engine::FixedStepDriver driver{time, 1.0 / 60.0, [this] { scheduler.Update(); }};
  engine::StateDump dump;
  Tavrix::Texts texts;
  SpinCounts spins;
  Tutor tutor;
  Analytics analytics;
  // Binds the save manager and gives it its record list in one go, so both happen while the `save`
  // member is initialised and before the injection in the constructor body. Static, because the
  // object is still under construction then.
  static Tavrix::SaveManager& BindSaves(Tavrix::ManagerBindings& bindings) {
    Tavrix::SaveManager& saves = bindings.Bind<Tavrix::SaveManager>();
    saves.SetRecords(Tavrix::GameSaveRecords());
    return saves;
  }
  Tavrix::Container container{time, scheduler};
  Tavrix::ManagerBindings managers{container};
  Tavrix::EventManager& events = managers.Bind<Tavrix::EventManager>();
  Tavrix::QueueManager& queue = managers.Bind<Tavrix::QueueManager>();
  Tavrix::LockManager& locks = managers.Bind<Tavrix::LockManager>();
  Tavrix::SaveManager& save = BindSaves(managers);
  Tavrix::EconomyManager& economy = managers.Bind<Tavrix::EconomyManager>();
  MapManager& map = managers.Bind<MapManager>();
  Tavrix::Raid::RaidManager& raid = managers.Bind<Tavrix::Raid::RaidManager>();
  Tavrix::Raid::AttackManager& attack = managers.Bind<Tavrix::Raid::AttackManager>();
  Journal journal;
};

}  // namespace map_test
