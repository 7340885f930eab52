/*
 * Assembles the services a game root needs from members of the rig, installs the root over them,
 * and steps it in virtual time. The constructor fills services with pointers to those members, and
 * InstallRoot hands them to a new root, so replacements such as UseStoreFile must be made before
 * that call. Run and Frames go through Frame, while SceneFrame is a separate path for tests that
 * own a scene. The destructor undoes the changes to the static configuration.
 */
#include "support/game_rig.h"

#include "engine/anim/tween_runner.h"
#include "engine/base/background_task.h"
#include "engine/platform/sdl_audio_device.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/time/fixed_step_driver.h"
#include "time/configs.h"

namespace test_support {

Tavrix::GameSettingsInstaller ShippedSettings() {
  return Tavrix::GameSettingsInstaller::LoadFile(std::string(REELHAVEN_SOURCE_DIR) + "/assets/settings.json");
}

void LoadShippedTexts(Tavrix::Texts& texts) { texts.LoadDirectory(std::string(REELHAVEN_SOURCE_DIR) + "/assets/texts"); }

std::unique_ptr<Tavrix::SaveManager> LoadSaves(engine::IKeyValueStore& store, const engine::IClock* clock) {
  auto saves = std::make_unique<Tavrix::SaveManager>(Tavrix::GameSaveRecords());
  saves->Inject(store, clock);
  saves->Initialize();
  return saves;
}

// The log member is a reference: it binds to an active capture if there is one, else to a capture
// created in _ownLog. That works only while _ownLog is declared before log, since members are
// built in declaration order.
GameRig::GameRig(Options options)
    : log(engine::log::Capture::Active() != nullptr ? *engine::log::Capture::Active() : _ownLog.emplace()),
      audio(options.sound ? engine::OpenSdlAudioDevice(engine::AudioOptions{.headless = true}) : nullptr) {
  if (!options.keepTimeServers) Tavrix::Configs::UrlTimeServer = {};
  sheets.ServiceBase.clear();
  services.store = &store;
  services.clock = &clock;
  services.http = &http;
  services.dump = &dump;
  services.urlOpener = &opener;
  services.audio = &audio;
  services.scene = &scene;
  services.analytics = &analytics;
  services.socialSdk = &socialSdk;
  services.sheets = &sheets;
  services.privacy = &privacy;
  services.storePage = &storePage;
  services.adsSettings = &adsSettings;
  LoadShippedTexts(texts);
  services.texts = &texts;
  services.soundFiles = &soundFiles;
}

GameRig::~GameRig() {
  // Routines and scene objects refer to the managers: they go first.
  scheduler.StopAll();
  root.reset();
  Tavrix::Configs::ResetToDefaults();
}

bool GameRig::UseStoreFile(const std::filesystem::path& path) {
  // On failure services.store is not assigned, and the caller learns of it only from the result.
  _storeFile = engine::SqliteKeyValueStore::Open(path);
  if (_storeFile == nullptr) return false;
  services.store = _storeFile.get();
  return true;
}

Tavrix::GameRoot& GameRig::InstallRoot(Tavrix::GameSettingsInstaller settings) {
  root = std::make_unique<Tavrix::GameRoot>(time, scheduler, std::move(settings));
  root->Install(services);
  return *root;
}

Tavrix::GameRoot& GameRig::StartRoot(Tavrix::GameSettingsInstaller settings) {
  InstallRoot(std::move(settings)).Initialize();
  return *root;
}

void GameRig::Frame() {
  // Sheets are read off the frame thread: a frame waits for such work (never
  // long) rather than spinning past it.
  engine::WaitForBackgroundWork(std::chrono::milliseconds(5));
  // Responses are polled before the routines and the root tick, so both can see them in the same
  // frame.
  http.Poll();
  scheduler.Update();
  if (root) root->Tick();
}

// Unlike Frame, it neither polls http nor waits for background work, and it ticks the root before
// the routines.
void GameRig::SceneFrame(engine::Scene& frameScene) {
  if (root) root->Tick();
  frameScene.Update();
  scheduler.Update();
  engine::TweenRunner::Main().Update(time.DeltaTime());
  frameScene.Layout();
}

// With the default dt of 1.0, Run(60.0) is 60 frames of one second each.
void GameRig::Run(double seconds, double dt) {
  engine::FixedStepDriver driver(time, dt, [this] { Frame(); });
  driver.RunSeconds(seconds);
}

void GameRig::Frames(int n, double dt) {
  engine::FixedStepDriver driver(time, dt, [this] { Frame(); });
  driver.RunFrames(n);
}

}  // namespace test_support
