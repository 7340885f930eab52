#pragma once
// The whole game's managers around a scene of views, for view tests: the
// composition root with the real settings asset over a persistent in-memory
// store (two ViewGames on one store are a restart), a fixed device clock and
// no time services (the trusted clock falls back to the device clock at
// once), the fake ad wrapper (it asks for privacy consent one frame after
// start-up, so the tutorial waits for PrivacyAcceptEvent), and a fixed-step
// driver of 0.05 s frames. The scene's components are injected from the
// container, as in the game.

#include <memory>
#include <string>
#include <utility>

#include "ad/ads_settings.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/injectable.h"
#include "root/game_root.h"
#include "root/game_settings_installer.h"
#include "core/save_manager.h"
#include "engine/anim/tween_runner.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "support/game_rig.h"
#include "time/configs.h"
#include "tutor/tutor_manager.h"
#include "tutor/tutor_save_data.h"

namespace test_support {

class ViewGame {
 public:
  static constexpr double DT = 0.05;

  // `adsReady`: whether the fake wrapper offers ads.
  explicit ViewGame(engine::IKeyValueStore& store, bool adsReady = true) {
    _rig.adsSettings.Wrapper = std::string(Tavrix::Ad::AdsSettings::WRAPPER_FAKE);
    _rig.adsSettings.FakeShowsAds = adsReady;
    _rig.services.store = &store;
    scene = std::make_unique<engine::Scene>(_rig.time, _rig.scheduler);
    _rig.services.scene = scene.get();
    _rig.InstallRoot();
    scene->SetInjector(Tavrix::MakeInjector<engine::Component>(_rig.Container()));
  }
  ~ViewGame() {
    scene.reset();
    engine::TweenRunner::Main().KillAll();
    _rig.scheduler.StopAll();
    _rig.root.reset();
  }
  ViewGame(const ViewGame&) = delete;
  ViewGame& operator=(const ViewGame&) = delete;

  // Starts the managers (after the test built its views) and runs a frame.
  void Start() {
    _rig.root->Initialize();
    Frames(1);
  }
  // Start, with the first-run tutorial behind the player: "FirstTutor"
  // saved and the tutorial not running.
  void StartAfterTutorial() {
    Start();
    Resolve<Tavrix::SaveManager>().GetSaveData<Tavrix::Tutor::TutorSaveData>()->Tutors.push_back(
        std::string(Tavrix::Tutor::TutorManager::FIRST_TUTOR));
  }

  template <typename T>
  T& Resolve() {
    return _rig.Container().Resolve<T>();
  }
  Tavrix::Container& Container() { return _rig.Container(); }
  Tavrix::EventManager& Events() { return Resolve<Tavrix::EventManager>(); }
  template <typename Record>
  void Send(const Record& record = {}) {
    Events().Send(record);
  }

  void Frames(int n) { _driver.RunFrames(n); }
  void Seconds(double s) { _driver.RunSeconds(s); }

  std::unique_ptr<engine::Scene> scene;

 private:
  GameRig _rig;

 public:
  engine::StateDump& dump = _rig.dump;
  RecordingUrlOpener& urls = _rig.opener;

 private:
  void Frame() {
    _rig.SceneFrame(*scene);
    scene->EndFrame();
  }

  engine::FixedStepDriver _driver{_rig.time, DT, [this] { Frame(); }};
};

}  // namespace test_support
