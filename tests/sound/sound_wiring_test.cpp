// The two managers in the composition root with the shipped settings.
#include <gtest/gtest.h>
#include "engine/platform/sdl_audio_device.h"

#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "root/game_root.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/sound_events.h"
#include "scene/main_scene.h"
#include "sound/privacy_config.h"
#include "sound/setting_manager.h"
#include "sound/sounds_manager.h"
#include "sound_rig.h"
#include "support/game_rig.h"

namespace Tavrix::Sound {
namespace {

using engine::log::Level;

// Covers the path from the shipped settings through the container to playing sources, then
// switches the music off and waits for the effects to end.
TEST(SoundWiring, CompositionRootStartsTheMusicAndEveryGameSoundPlays) {
  test_support::GameRig rig{{.sound = true}};
  engine::log::Capture& capture = rig.log;
  engine::AudioSystem& audio = rig.audio;
  engine::FrameTime& time = rig.time;
  engine::Scheduler& scheduler = rig.scheduler;
  engine::Scene& scene = rig.scene;
  engine::MemoryKeyValueStore& store = rig.store;
  engine::StateDump& dump = rig.dump;
  // Keeps the address it is given instead of starting a browser, so the test can compare it.
  struct Device final : engine::IUrlOpener {
    std::string Open(const std::string& url) override {
      opened = url;
      return "";
    }
    std::string opened;
  } device;
  PrivacyConfig privacy =
      PrivacyConfig::FromAppConfig(nlohmann::ordered_json{{"PrivacyPolicyUrl", "https://studio.example/p"}});

  // In the game program's order: services and wiring, the scene, start-up.
  rig.services.privacy = &privacy;
  rig.services.urlOpener = &device;
  // Both service pointers are set before this call, which does the wiring.
  GameRoot& root = rig.InstallRoot();
  Container& c = root.GetContainer();
  Scene::BuildMainScene(scene);
  root.Initialize();
  // No frame runs until RunSeconds(3) near the end. The checks before it therefore see the state
  // right after start-up and the events sent, with no clip having moved on.
  engine::FixedStepDriver driver{time, 1.0 / 60, [&] {
                                   root.Tick();
                                   scheduler.Update();
                                   audio.Update(time.UnscaledDeltaTime());
                                   scene.EndFrame();
                                 }};

  auto& sounds = c.Resolve<SoundsManager>();
  auto& settings = c.Resolve<SettingManager>();
  EXPECT_TRUE(settings.OpenPrivacyPolicy());
  EXPECT_EQ(device.opened, "https://studio.example/p");
  ASSERT_NE(sounds.MusicSource(), nullptr);
  // The manager plays through the source that the main scene already holds at /music and does not
  // make a second one.
  EXPECT_EQ(sounds.MusicSource(), scene.Find("/music")->GetComponent<engine::AudioSource>());
  EXPECT_TRUE(sounds.MusicSource()->IsPlaying());
  EXPECT_EQ(sounds.MusicSource()->Clip()->Name(), "MusicVillage");
  // Started, but made only as the device pulls it: nothing rendered at start.
  EXPECT_TRUE(sounds.MusicSource()->Clip()->IsStreamed());
  EXPECT_EQ(sounds.MusicSource()->Clip()->Prepared(), nullptr);
  // The length is known although no audio has been rendered.
  EXPECT_NEAR(sounds.MusicSource()->Clip()->Length(), 36.0, 1e-9);
  EXPECT_TRUE(sounds.MusicSource()->Loop());

  auto& events = c.Resolve<EventManager>();
  // Takes the names from the settings, so a list added there is covered without a change here.
  for (const SoundsList& list : c.Resolve<SoundsManagerSettings>().Sounds) {
    Events::Game_PlaySound play;
    play.Name = list.Name;
    events.Send(play);
  }
  // An unknown name or a clip without a recipe logs an error, so a count of zero means that each
  // list was found.
  EXPECT_EQ(capture.Count(Level::Error), 0u);

  const auto state = dump.Snapshot();
  EXPECT_EQ(state["SettingManager"]["IsSound"], true);
  EXPECT_EQ(state["SettingManager"]["IsMusic"], true);
  EXPECT_EQ(state["SoundsManager"]["Music"]["Clip"], "MusicVillage");
  EXPECT_EQ(state["SoundsManager"]["Music"]["Playing"], true);
  // Compared exactly with a double. A float of 0.45 merely widened would be about 0.44999999 and
  // fail, so the dump has to hold the rounded value.
  EXPECT_EQ(state["SoundsManager"]["Music"]["Volume"], 0.45);
  // A lower bound, so adding sounds to the settings does not break it. As no frame has run, the
  // first effect sent is still playing when the last one starts.
  EXPECT_GE(state["SoundsManager"]["Playing"].size(), 20u);
  const auto& loaded = state["SoundsManager"]["LoadedClips"];
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), "ClickButton"), loaded.end());

  // The switch goes through the settings manager to the music.
  settings.SetIsMusicOn(false);
  EXPECT_FALSE(sounds.MusicSource()->IsPlaying());
  // The saved text is JSON that holds further JSON as a string, so the inner quotes carry a
  // backslash. The literal here stands for IsMusic\": false. Finding it right after the switch
  // shows that the change is written at once, without waiting for a frame.
  EXPECT_NE(store.GetString("LocalSaveDatas")->find("IsMusic\\\": false"), std::string::npos);
  // Longer than any effect, which the recipe tests hold to 2 seconds. The events above left Loop
  // at its default, so even WorkSlot, which the game can loop, has ended by then.
  driver.RunSeconds(3);
  EXPECT_EQ(dump.Snapshot()["SoundsManager"]["Playing"].size(), 0u);
}

// Repeats the steps of SoundRig::Start by hand, because Start passes the rig's audio system and
// this case needs a null pointer in its place.
TEST(SoundWiring, WithoutAnAudioSystemTheSoundsManagerRunsSilent) {
  test::SoundRig rig;
  rig.save.Inject(rig.store);
  rig.save.Initialize();
  rig.settingManager.Inject(rig.save, rig.events);
  rig.settingManager.Initialize();
  rig.sounds.Inject(rig.settingManager, rig.events, rig.settings, rig.time, rig.scheduler, nullptr, &rig.scene,
                    &rig.recipes);
  rig.sounds.Initialize();
  EXPECT_EQ(rig.capture.Count(Level::Warning, "no open audio system or no scene"), 1u);

  auto& events = rig.events;
  // One event of each kind, then a switch change: each must be accepted with no source to act on,
  // and without logging an error.
  events.Send(Events::Game_PlaySound{std::string("Beep")});
  events.Send(Events::Game_StopSound{std::string("WorkSlot")});
  events.Send(Events::Game_PlayMusic{"Village"});
  events.Send(Events::Game_FadeMusic{1.0f});
  rig.settingManager.SetIsMusicOn(false);
  EXPECT_EQ(rig.sounds.MusicSource(), nullptr);
  EXPECT_EQ(rig.capture.Count(Level::Error), 0u);
}

}  // namespace
}  // namespace Tavrix::Sound
