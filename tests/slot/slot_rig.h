#pragma once
// The slot engine inside the real composition root: the real bus, save store
// over an in-memory key-value store, trusted clock (on a fake device clock,
// with no time service, so it is valid from start-up), wallet and lock
// registry. The engine's map and tutor links are a fake map and a fake
// tutorial, given to it after the root has wired it (the real map manager
// stays in the root for the other managers). Frames of virtual time come
// from a fixed-step driver; nothing sleeps.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "root/game_root.h"
#include "root/game_save_records.h"
#include "root/game_settings_installer.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/config_events.h"
#include "events/economy_events.h"
#include "events/raid_events.h"
#include "slot/slot_config.h"
#include "slot/slot_manager.h"
#include "slot/slot_map_link.h"
#include "slot/slot_save_data.h"
#include "slot/slot_tutor_link.h"
#include "support/game_rig.h"
#include "time/configs.h"
#include "time/time_manager.h"

namespace slot_test {

using Tavrix::Prize;
using Tavrix::TypePrize;
using Tavrix::TypeSlot;
using Tavrix::Slot::DropCheat;
using Tavrix::Slot::PrizeSlot;
using Tavrix::Slot::SlotConfig;
using Tavrix::Slot::SlotManager;
using Tavrix::Slot::SlotSaveData;

// The map progression as the engine sees it: a map index and shields capped at 3.
class FakeMap final : public Tavrix::Slot::ISlotMapLink {
 public:
  int CurPlayerMapIndex() const override { return mapIndex; }
  void AddShields(int count, int& countOver) override {
    countOver = 0;
    if (count <= 0) return;
    int total = shields + count;
    if (total > 3) {
      countOver = total - 3;
      total = 3;
    }
    shields = total;
  }

  int mapIndex = 0;
  int shields = 0;
};

// A tutorial that hands out the reels of `script`, one entry per call.
class FakeTutor final : public Tavrix::Slot::ISlotTutorLink {
 public:
  bool IsActive() const override { return active; }
  std::vector<int> GetSlotsForTutor() override {
    ++calls;
    if (script.empty()) return {};
    std::vector<int> next = script.front();
    script.erase(script.begin());
    return next;
  }

  bool active = false;
  std::vector<std::vector<int>> script;
  int calls = 0;
};

// What the engine announces.
struct Listener {
  void OnEnergyCount() { ++energyCount; }
  void OnEnergyTime(const Tavrix::Events::EnergyTimeUdateEvent& e) { times.push_back(e.Time); }
  void OnEnergyTimeCount() { ++energyTimeCount; }
  void OnPrize(const Tavrix::Events::GetPrize& e) { prizes.push_back(e.Prize); }

  int energyCount = 0;
  int energyTimeCount = 0;
  std::vector<float> times;
  std::vector<Prize> prizes;
};

using test_support::ShippedSettings;

// A small config for rule tests: every symbol once, in enumeration order (so
// strip index = symbol number - 1), no guaranteed drops.
inline SlotConfig PlainConfig() {
  SlotConfig config;
  config.Slots = {TypeSlot::LittleCoin, TypeSlot::BigCoin, TypeSlot::Energy,
                  TypeSlot::Protect,    TypeSlot::Attack,  TypeSlot::Raid};
  config.SlotLevelsMap = {"Look0", "Look1"};
  return config;
}

// Strip index of a symbol in PlainConfig.
inline int At(TypeSlot symbol) { return static_cast<int>(symbol) - 1; }

class SlotRig {
 public:
  SlotRig() {
    clock.SetSecondsSinceBoot(-1);  // no boot counter: the device clock becomes the trusted clock
  }
  SlotRig(const SlotRig&) = delete;
  SlotRig& operator=(const SlotRig&) = delete;

  // Changes the stored SlotSaveData before the game starts, as an earlier
  // run left it.
  void Stored(const std::function<void(SlotSaveData&)>& change) {
    Tavrix::SaveManager earlier{Tavrix::GameSaveRecords()};
    earlier.Inject(store, &clock);
    earlier.Initialize();
    change(*earlier.GetSaveData<SlotSaveData>());
    earlier.ForceSave();
  }

  // Starts the game with the shipped settings and `config` as the slot settings.
  SlotManager& Start(SlotConfig config = PlainConfig()) {
    Tavrix::GameSettingsInstaller settings = ShippedSettings();
    settings.SlotConfig = std::move(config);
    return Start(std::move(settings));
  }
  // `fakeLinks` false keeps the links the root wired (the real map manager).
  SlotManager& Start(Tavrix::GameSettingsInstaller settings, bool fakeLinks = true) {
    rig.InstallRoot(std::move(settings));
    Tavrix::Container& c = rig.Container();
    if (fakeLinks) {
      Slot().Inject(SlotManager::Services{Events(), Economy(), c.Resolve<Tavrix::SaveManager>(), Clock(), Locks(),
                                          Config(), &map, &tutor});
    }
    auto& events = Events();
    events.Subscribe<Tavrix::Events::EnergyCountUdateEvent>(&listener, &Listener::OnEnergyCount);
    events.Subscribe<Tavrix::Events::EnergyTimeUdateEvent>(&listener, &Listener::OnEnergyTime);
    events.Subscribe<Tavrix::Events::EnergyTimeCountUdateEvent>(&listener, &Listener::OnEnergyTimeCount);
    events.Subscribe<Tavrix::Events::GetPrize>(&listener, &Listener::OnPrize);
    rig.root->Initialize();
    return Slot();
  }

  SlotManager& Slot() { return rig.Container().Resolve<SlotManager>(); }
  SlotSaveData& Record() { return rig.Container().Resolve<Tavrix::SaveManager>().Record<SlotSaveData>(); }
  SlotConfig& Config() { return rig.Container().Resolve<SlotConfig>(); }
  Tavrix::EventManager& Events() { return rig.Container().Resolve<Tavrix::EventManager>(); }
  Tavrix::EconomyManager& Economy() { return rig.Container().Resolve<Tavrix::EconomyManager>(); }
  Tavrix::LockManager& Locks() { return rig.Container().Resolve<Tavrix::LockManager>(); }
  Tavrix::TimeUtils::TimeManager& Clock() { return rig.Container().Resolve<Tavrix::TimeUtils::TimeManager>(); }

  // The SlotSaveData a fresh start would read from the store.
  SlotSaveData StoredRecord() {
    Tavrix::SaveManager reload{Tavrix::GameSaveRecords()};
    reload.Inject(store, &clock);
    reload.Initialize();
    return *reload.GetSaveData<SlotSaveData>();
  }

  // Runs frames of `dt` seconds until `seconds` of game time have passed.
  void Run(double seconds, double dt = 1.0) { rig.Run(seconds, dt); }
  void Frames(int n, double dt = 1.0 / 60.0) { rig.Frames(n, dt); }

  // The scripted reels (strip indexes) of the next spin, through the tutorial.
  std::vector<int> SpinTo(std::vector<int> reels) {
    tutor.active = true;
    tutor.script = {std::move(reels)};
    std::vector<int> result = Slot().TryGenerate();
    tutor.active = false;
    return result;
  }

  FakeMap map;
  FakeTutor tutor;
  Listener listener;
  test_support::GameRig rig;
  engine::log::Capture& capture = rig.log;
  engine::FakeClock& clock = rig.clock;
  engine::MemoryKeyValueStore& store = rig.store;
  engine::FrameTime& time = rig.time;
  engine::Scheduler& scheduler = rig.scheduler;
  engine::HttpClient& http = rig.http;
  engine::StateDump& dump = rig.dump;
  std::unique_ptr<Tavrix::GameRoot>& root = rig.root;
};

}  // namespace slot_test
