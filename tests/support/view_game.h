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
#include "core/root/game_root.h"
#include "core/root/game_settings_installer.h"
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
#include "time/configs.h"
#include "tutor/tutor_manager.h"
#include "tutor/tutor_save_data.h"

namespace test_support {

// Keeps the addresses it was asked to open instead of opening them.
class RecordingUrlOpener final : public engine::IUrlOpener {
 public:
  std::string Open(const std::string& url) override {
    opened.push_back(url);
    return {};
  }
  std::vector<std::string> opened;
};

class ViewGame {
 public:
  static constexpr double DT = 0.05;

  // `adsReady`: whether the fake wrapper offers ads.
  explicit ViewGame(engine::IKeyValueStore& store, bool adsReady = true) {
    Tavrix::Configs::UrlTimeServer = {};
    _ads.Wrapper = std::string(Tavrix::Ad::AdsSettings::WRAPPER_FAKE);
    _ads.FakeShowsAds = adsReady;
    auto settings =
        Tavrix::GameSettingsInstaller::LoadFile(std::string(REELHAVEN_SOURCE_DIR) + "/assets/settings.json");
    _root = std::make_unique<Tavrix::GameRoot>(_time, _scheduler, std::move(settings));
    auto& container = _root->GetContainer();
    container.Bind<engine::IKeyValueStore>(store);
    container.Bind<engine::IClock>(_clock);
    container.Bind<engine::HttpClient>(_http);
    container.Bind<engine::StateDump>(dump);
    container.Bind<engine::IUrlOpener>(urls);
    container.Bind<Tavrix::Ad::AdsSettings>(_ads);
    _root->Install();
    scene = std::make_unique<engine::Scene>(_time, _scheduler);
    scene->SetInjector(Tavrix::MakeInjector<engine::Component>(container));
  }
  ~ViewGame() {
    scene.reset();
    engine::TweenRunner::Main().KillAll();
    _scheduler.StopAll();
    _root.reset();
    Tavrix::Configs::ResetToDefaults();
  }
  ViewGame(const ViewGame&) = delete;
  ViewGame& operator=(const ViewGame&) = delete;

  // Starts the managers (after the test built its views) and runs a frame.
  void Start() {
    _root->Initialize();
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
    return _root->GetContainer().Resolve<T>();
  }
  Tavrix::EventManager& Events() { return Resolve<Tavrix::EventManager>(); }
  template <typename Record>
  void Send(const Record& record = {}) {
    Events().Send(record);
  }

  void Frames(int n) { _driver.RunFrames(n); }
  void Seconds(double s) { _driver.RunSeconds(s); }

  engine::StateDump dump;
  RecordingUrlOpener urls;
  std::unique_ptr<engine::Scene> scene;

 private:
  void Frame() {
    _root->Tick();
    scene->Update();
    _scheduler.Update();
    engine::TweenRunner::Main().Update(_time.DeltaTime());
    scene->Layout();
    scene->EndFrame();
  }

  engine::FrameTime _time;
  engine::Scheduler _scheduler{_time};
  engine::FixedStepDriver _driver{_time, DT, [this] { Frame(); }};
  engine::FakeClock _clock;
  engine::HttpClient _http;
  Tavrix::Ad::AdsSettings _ads;
  std::unique_ptr<Tavrix::GameRoot> _root;
};

}  // namespace test_support
