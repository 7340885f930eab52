#pragma once
// One run of the whole game around the tutorial: the composition root with
// the real settings asset over a persistent in-memory store, the analytics
// wrapper over a recording SDK, ads switched off (the privacy request is
// sent by the tests), frames of virtual time (0.1 s each) from a fixed-step
// driver. The views the tutorial talks to are played by the tests: they send
// the events a view would send and take the locks a view would take.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analytics/analytics_wrapper.h"
#include "analytics/i_analytics_sdk.h"
#include "core/event_manager.h"
#include "core/lock_events.h"
#include "core/lock_manager.h"
#include "root/game_root.h"
#include "root/game_settings_installer.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/random.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/ad_events.h"
#include "events/economy_events.h"
#include "events/map_events.h"
#include "events/raid_events.h"
#include "events/screen_events.h"
#include "map/map_manager.h"
#include "slot/slot_config.h"
#include "slot/slot_manager.h"
#include "slot/slot_map_link.h"
#include "support/game_rig.h"
#include "time/configs.h"
#include "tutor/tutor_lock_attack.h"
#include "tutor/tutor_lock_close_update.h"
#include "tutor/tutor_lock_scroll.h"
#include "tutor/tutor_lock_spin.h"
#include "tutor/tutor_lock_window.h"
#include "tutor/tutor_manager.h"

namespace Tavrix::Raid {
namespace {
// The attack result popup of the scene flow: its class is its lock key.
struct RaidFinishPopup {};
}  // namespace
}  // namespace Tavrix::Raid

namespace tutor_test {

using Tavrix::Tutor::TutorManager;
namespace Events = Tavrix::Events;

// Keeps what the game reports to analytics.
class RecordingSdk final : public Tavrix::Analytics::IAnalyticsSdk {
 public:
  void ReportEvent(std::string_view name, const Tavrix::Analytics::AnalyticsParameters& parameters) override {
    if (name != "tutorial") return;
    for (const auto& [key, value] : parameters) {
      if (key == "step_name") steps.push_back(std::get<std::string>(value));
    }
    flushedAfterLast = false;
  }
  void SendEventsBuffer() override { flushedAfterLast = true; }

  std::vector<std::string> TakeSteps() { return std::exchange(steps, {}); }

  bool flushedAfterLast = false;
  std::vector<std::string> steps;
};

// What the tutorial shows, hides and asks the screen column for, in order,
// and every prize announced.
class Recorder {
 public:
  Recorder(Tavrix::EventManager& events, Tavrix::LockManager& locks) : _locks(locks) {
    events.Subscribe<Events::TutorStepVisualEvent>(this, &Recorder::OnShow);
    events.Subscribe<Events::TutorStepHideEvent>(this, &Recorder::OnHide);
    events.Subscribe<Events::ChangeScreenEvent>(this, &Recorder::OnChangeScreen);
    events.Subscribe<Events::GetPrize>(this, &Recorder::OnGetPrize);
  }

  std::vector<std::string> Take() { return std::exchange(_log, {}); }

  struct PrizeSeen {
    Tavrix::TypePrize kind;
    int count;
    bool attackLocked;  // TutorLockAttack held when it arrived
  };
  std::vector<PrizeSeen> prizes;

 private:
  void OnShow(const Events::TutorStepVisualEvent& e) { _log.push_back("show " + std::to_string(e.Step)); }
  void OnHide(const Events::TutorStepHideEvent& e) { _log.push_back("hide " + std::to_string(e.Step)); }
  void OnChangeScreen(const Events::ChangeScreenEvent& e) {
    _log.push_back("screen " + std::to_string(static_cast<int>(e.Screen)) +
                   (_locks.IsLocked<Tavrix::Tutor::TutorLockScroll>() ? " scroll locked" : ""));
  }
  void OnGetPrize(const Events::GetPrize& e) {
    prizes.push_back({e.Prize.TypePrize, e.Prize.Count, _locks.IsLocked<Tavrix::Tutor::TutorLockAttack>()});
  }

  Tavrix::LockManager& _locks;
  std::vector<std::string> _log;
};

class TutorGame {
 public:
  static constexpr double DT = 0.1;
  using Configure = void (*)(Tavrix::GameSettingsInstaller&);

  // `configure` may change the settings before the managers are wired.
  TutorGame(engine::IKeyValueStore& store, engine::FakeClock& clock, Configure configure = nullptr) {
    Tavrix::Configs::AdFeature = false;
    engine::Random::Seed(20261223);
    auto settings =
        Tavrix::GameSettingsInstaller::LoadFile(std::string(REELHAVEN_SOURCE_DIR) + "/assets/settings.json");
    if (configure != nullptr) configure(settings);
    _rig.services.store = &store;
    _rig.services.clock = &clock;
    _rig.services.analytics = &_analytics;
    _rig.InstallRoot(std::move(settings));
    recorder = std::make_unique<Recorder>(Events(), Locks());
    _rig.root->Initialize();
  }
  TutorGame(const TutorGame&) = delete;
  TutorGame& operator=(const TutorGame&) = delete;

  template <typename T>
  T& Resolve() {
    return _rig.Container().Resolve<T>();
  }
  TutorManager& Tutor() { return Resolve<TutorManager>(); }
  Tavrix::EventManager& Events() { return Resolve<Tavrix::EventManager>(); }
  Tavrix::LockManager& Locks() { return Resolve<Tavrix::LockManager>(); }
  Tavrix::EconomyManager& Economy() { return Resolve<Tavrix::EconomyManager>(); }
  Tavrix::MapManager& Map() { return Resolve<Tavrix::MapManager>(); }
  Tavrix::Slot::SlotManager& Slots() { return Resolve<Tavrix::Slot::SlotManager>(); }
  Tavrix::Container& Container() { return _rig.Container(); }

  void Frames(int n) { _rig.Frames(n, DT); }
  void Seconds(double s) { _rig.Run(s, DT); }
  // Past the five-frame wait.
  void StartUp() { Frames(TutorManager::START_DELAY_FRAMES); }

  // The tutorial's locks held now, by short name.
  std::set<std::string> TutorLocks() {
    std::set<std::string> held;
    auto& locks = Locks();
    if (locks.IsLocked<Tavrix::Tutor::TutorLockScroll>()) held.insert("Scroll");
    if (locks.IsLocked<Tavrix::Tutor::TutorLockWindow>()) held.insert("Window");
    if (locks.IsLocked<Tavrix::Tutor::TutorLockCloseUpdate>()) held.insert("CloseUpdate");
    if (locks.IsLocked<Tavrix::Tutor::TutorLockSpin>()) held.insert("Spin");
    if (locks.IsLocked<Tavrix::Tutor::TutorLockAttack>()) held.insert("Attack");
    return held;
  }

  // A spin as the slot machine's controller makes it: the reels, then the prize.
  Tavrix::Prize Spin() {
    lastReels = Slots().TryGenerate();
    return Slots().TryGetPrize();
  }
  // Spins until the tutorial leaves its step; the number of spins (at most `max`).
  int SpinUntilNextStep(int max) {
    const int step = Tutor().IndexStep();
    int spins = 0;
    while (spins < max && Tutor().IndexStep() == step) {
      Spin();
      ++spins;
    }
    return spins;
  }

  template <typename Record>
  void Send(const Record& record) {
    Events().Send(record);
  }
  void Button(int step) {
    Events::TuturButtonClickEvent click;
    click.Step = step;
    Send(click);
  }
  void Swipe(Tavrix::UI::ScrollAreaDirectionSwap direction) {
    Events::SwapScreenEvent swap;
    swap.Direction = direction;
    Send(swap);
  }
  void Prize(Tavrix::TypePrize kind) {
    Events::GetPrize prize;
    prize.Prize.TypePrize = kind;
    Send(prize);
  }
  // A view's lock taken and released: the map scene showing an upgrade, or
  // the result popup opened and closed.
  template <typename Key>
  void ViewLockCycle() {
    Locks().Lock<Key>();
    Locks().Unlock<Key>();
  }

  // What the player (and the views) do to leave the current step; the spins
  // made, for the steps that spin.
  int CompleteStep() {
    switch (Tutor().IndexStep()) {
      case 0:
        Send(Events::OpenUpgradePopupEvent{});
        return 0;
      case 1:
        Map().UpgradeBuilding(0);
        ViewLockCycle<Events::BuildingUpgrade>();  // the building animation ends
        return 0;
      case 2:
        Button(2);
        return 0;
      case 3:
        Swipe(Tavrix::UI::ScrollAreaDirectionSwap::Up);
        return 0;
      case 5:
        Button(5);
        return 0;
      case 6:
        Send(Events::EndAttackEvent{});
        ViewLockCycle<Tavrix::Raid::RaidFinishPopup>();
        return 0;
      case 8:
        Button(8);
        return 0;
      default:  // 4, 7, 9
        return SpinUntilNextStep(10);
    }
  }
  // What CompleteStep does to leave each step, for failure messages.
  static const char* StepAction(int step) {
    static constexpr const char* ACTIONS[] = {
        "open the upgrade popup", "buy building 0",    "tap the step's button", "swipe up to the machine",
        "spin",                   "tap the step's button", "end the attack",    "spin",
        "tap the step's button",  "spin"};
    return step >= 0 && step < static_cast<int>(std::size(ACTIONS)) ? ACTIONS[step] : "nothing";
  }

  // Completes steps until the tutorial stands at `step`. A step that does not
  // move on after MAX_TRIES_PER_STEP tries fails the test, naming the step,
  // instead of looping until the test times out.
  static constexpr int MAX_TRIES_PER_STEP = 3;
  void WalkTo(int step) {
    int tries = 0;
    int at = -1;
    while (Tutor().IsActive() && Tutor().IndexStep() < step) {
      const int now = Tutor().IndexStep();
      tries = now == at ? tries + 1 : 1;
      at = now;
      if (tries > MAX_TRIES_PER_STEP) {
        ADD_FAILURE() << "tutorial step " << now << " (" << StepAction(now) << ") did not move on after "
                      << MAX_TRIES_PER_STEP << " tries, on the way to step " << step;
        return;
      }
      CompleteStep();
    }
  }

  RecordingSdk sdk;

 private:
  Tavrix::Analytics::AnalyticsWrapper _analytics{sdk};
  test_support::GameRig _rig;

 public:
  engine::StateDump& dump = _rig.dump;
  std::unique_ptr<Recorder> recorder;
  std::vector<int> lastReels;
};

}  // namespace tutor_test
