#pragma once
// The whole game's managers (the real settings asset, an in-memory store, a
// fake device clock, no time services unless given (the trusted clock is
// then valid at once; the network is never polled), ads off) under a scene whose
// components are injected from the same container, run frame by frame in
// virtual time in the app's frame order. View tests build their screens
// under `Screen()` and drive them with frames and button clicks.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/container.h"
#include "core/injectable.h"
#include "core/root/game_root.h"
#include "core/root/game_settings_installer.h"
#include "engine/anim/tween_runner.h"
#include "engine/base/random.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/scene/scene.h"
#include "engine/store/key_value_store.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "time/configs.h"

namespace view_test {

class GameViewRig {
 public:
  static constexpr double DT = 0.02;
  using Configure = void (*)(Tavrix::GameSettingsInstaller&);

  explicit GameViewRig(engine::IKeyValueStore* store = nullptr, Configure configure = nullptr,
                       std::vector<std::string> timeServers = {})
      : _store(store != nullptr ? store : &_ownStore) {
    Tavrix::Configs::AdFeature = false;
    Tavrix::Configs::UrlTimeServer = std::move(timeServers);
    engine::Random::Seed(20261225);
    auto settings =
        Tavrix::GameSettingsInstaller::LoadFile(std::string(REELHAVEN_SOURCE_DIR) + "/assets/settings.json");
    if (configure != nullptr) configure(settings);
    _root = std::make_unique<Tavrix::GameRoot>(_time, _scheduler, std::move(settings));
    auto& container = _root->GetContainer();
    container.Bind<engine::IKeyValueStore>(*_store);
    container.Bind<engine::IClock>(clock);
    container.Bind<engine::HttpClient>(_http);
    container.Bind<engine::StateDump>(dump);
    _root->Install();
    _root->Initialize();
    scene.SetInjector(Tavrix::MakeInjector<engine::Component>(container));
    _screen = &scene.CreateNode("screen");
    _screen->SetStretch();
  }
  ~GameViewRig() {
    engine::TweenRunner::Main().KillAll();
    Tavrix::Configs::ResetToDefaults();
  }
  GameViewRig(const GameViewRig&) = delete;
  GameViewRig& operator=(const GameViewRig&) = delete;

  template <typename T>
  T& Resolve() {
    return _root->GetContainer().Resolve<T>();
  }
  engine::Node& Screen() { return *_screen; }

  void Frames(int n) { _driver.RunFrames(n); }
  void Seconds(double s) { _driver.RunSeconds(s); }

  engine::FakeClock clock{engine::DateTime::FromCivil(2026, 12, 24, 10, 0, 0, 0, engine::DateTimeKind::Utc), 0,
                          5000.0};
  engine::StateDump dump;

 private:
  void Frame() {
    clock.Advance(DT);
    _root->Tick();
    scene.Update();
    _scheduler.Update();
    engine::TweenRunner::Main().Update(_time.DeltaTime());
    scene.Layout();
    scene.EndFrame();
  }

  engine::MemoryKeyValueStore _ownStore;
  engine::IKeyValueStore* _store;
  engine::FrameTime _time;
  engine::Scheduler _scheduler{_time};
  engine::HttpClient _http;
  std::unique_ptr<Tavrix::GameRoot> _root;

 public:
  engine::Scene scene{_time, _scheduler};

 private:
  engine::Node* _screen = nullptr;
  engine::FixedStepDriver _driver{_time, DT, [this] { Frame(); }};
};

}  // namespace view_test
