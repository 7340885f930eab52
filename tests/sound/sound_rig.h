/*
 * Lets a test send sound events and then look at the sources they started. The constructor fills
 * only the recipes and settings, so a test can replace settings.Sounds before it calls Start,
 * which connects and initializes the managers. After that, Play goes over the bus like a sound
 * sent by the game, and PoolOf and SourceAt read the manager's pools. Clips advance and end as the
 * test runs the driver.
 */
#pragma once
// The sound manager with its real collaborators: the bus, the save store
// over a memory store, the settings manager, a scene and the headless audio
// system (which follows the frame clock), driven by 60 fixed frames a second.
// Recipes are plain tones whose lengths tell the clips apart.

#include <memory>
#include <string>
#include <vector>
#include "engine/platform/sdl_audio_device.h"

#include "core/event_manager.h"
#include "root/game_save_records.h"
#include "core/save_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/sound_events.h"
#include "sound/setting_manager.h"
#include "sound/setting_save_date.h"
#include "sound/sound_recipes.h"
#include "sound/sounds_manager.h"
#include "support/counting_store.h"

namespace Tavrix::Sound::test {

using test_support::CountingStore;

// The recipe holds copies of both numbers, so it can be kept after this call returns.
inline SoundRecipes::Recipe ToneOf(double seconds, double frequency = 440) {
  return [seconds, frequency](engine::synth::Synth& synth) {
    engine::synth::Tone tone;
    tone.frequency = frequency;
    tone.duration = seconds;
    tone.envelope = {0.001, 0, 1, 0};
    return synth.Render(tone);
  };
}

inline SoundsList List(std::string name, std::vector<std::string> clips, int maxConcurrent, bool interruptable) {
  SoundsList list;
  list.Name = std::move(name);
  list.AudioClips = std::move(clips);
  list.MaxConcurrent = maxConcurrent;
  list.Interruptable = interruptable;
  return list;
}

// Members are built in the order they are declared and destroyed in reverse. The scheduler needs
// time, the scene needs both, and sounds comes last so that it goes before the audio system, scene
// and recipes it was given by pointer. The driver's step captures this, so a rig must stay where
// it was made.
struct SoundRig {
  SoundRig() {
    recipes.Add("beep", ToneOf(0.5));
    recipes.Add("boop", ToneOf(0.3, 660));
    recipes.Add("whir", ToneOf(0.4, 220));
    // Close but unequal lengths, so that a, b and c stay three different clips.
    recipes.Add("a", ToneOf(0.21));
    recipes.Add("b", ToneOf(0.22));
    recipes.Add("c", ToneOf(0.23));
    recipes.Add("village", ToneOf(3.0, 330));
    recipes.Add("harbour", ToneOf(2.0, 392));
    settings.Musics = {List("Village", {"village"}, 1, false), List("Harbour", {"harbour"}, 1, false)};
    settings.MusicDefaultVolume = 0.5f;
    // Beep and Boop both allow two sources and differ in the last flag: a third Beep is skipped
    // while both are busy, a third Boop cuts the oldest.
    settings.Sounds = {List("Beep", {"beep"}, 2, false), List("WorkSlot", {"whir"}, 2, false),
                       List("Boop", {"boop"}, 2, true)};
  }

  // Starts the save store, the switches and the sound manager.
  void Start() {
    // The order follows who needs whom: the setting manager takes the initialized save store, and
    // the sound manager takes the initialized setting manager.
    save.Inject(store);
    save.Initialize();
    settingManager.Inject(save, events);
    settingManager.Initialize();
    sounds.Inject(settingManager, events, settings, time, scheduler, &audio, &scene, &recipes);
    sounds.Initialize();
  }

  // Gives the saved record itself, so a change made here does not pass through SettingManager.
  // Call it only after Start.
  SettingSaveDate& Switches() { return *save.GetSaveData<SettingSaveDate>(); }
  // The clip must have a pool, as the pointer is not checked.
  const SoundsManager::AudioPool& PoolOf(const std::string& clip) { return *sounds.Pool(clip); }
  // at() throws when the pool has not yet made a source with this index.
  engine::AudioSource& SourceAt(const std::string& clip, size_t index) {
    return *PoolOf(clip).Sources().at(index)->source;
  }
  void Play(const std::string& name, bool loop = false, bool autoDestroy = true) {
    Events::Game_PlaySound play;
    play.Name = name;
    play.Loop = loop;
    play.AutoDestroy = autoDestroy;
    events.Send(play);
  }

  engine::log::Capture capture;
  engine::AudioSystem audio{engine::OpenSdlAudioDevice(engine::AudioOptions{.headless = true})};
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::Scene scene{time, scheduler};
  // Routines run before the audio moves on, and the scene ends its frame last, so a node destroyed
  // during a step is dealt with at its end.
  engine::FixedStepDriver driver{time, 1.0 / 60, [this] {
                                   scheduler.Update();
                                   audio.Update(time.UnscaledDeltaTime());
                                   scene.EndFrame();
                                 }};
  SoundRecipes recipes;
  SoundsManagerSettings settings;
  EventManager events;
  CountingStore store;
  SaveManager save{Tavrix::GameSaveRecords()};
  SettingManager settingManager;
  SoundsManager sounds;
};

}  // namespace Tavrix::Sound::test
