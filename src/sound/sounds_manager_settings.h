#pragma once
// The sound manager's settings record (SoundsManager::Settings) and its
// sound lists. Clips are named: each name is a synthesised recipe
// (sound/sound_recipes.h), rendered into memory when first needed.

#include <string>
#include <tuple>
#include <vector>

#include "engine/data/record_fields.h"

namespace Tavrix::Sound {

// One name the game sends and the clips it may play.
struct SoundsList {
  std::string Name;                     // what game code sends
  std::vector<std::string> AudioClips;  // the variants of that name, by recipe name
  int MaxConcurrent = 1;                // sources each clip of the list may use at once
  bool Interruptable = false;           // a source still playing may be taken for a new sound

  static constexpr auto Fields() {
    return std::tuple{engine::Field("Name", &SoundsList::Name), engine::Field("AudioClips", &SoundsList::AudioClips),
                      engine::Field("MaxConcurrent", &SoundsList::MaxConcurrent),
                      engine::Field("Interruptable", &SoundsList::Interruptable)};
  }
};

// The template audio source every pooled source is cloned from.
struct SoundSourceTemplate {
  std::string Name = "Sound";  // node name; a pooled copy is "<Name> <clip>"
  float Volume = 1;            // 0..1

  static constexpr auto Fields() {
    return std::tuple{engine::Field("Name", &SoundSourceTemplate::Name),
                      engine::Field("Volume", &SoundSourceTemplate::Volume)};
  }
};

struct SoundsManagerSettings {
  // Entry 0 is the music started at start-up.
  std::vector<SoundsList> Musics;
  float MusicDefaultVolume = 0.5f;
  SoundSourceTemplate SoundsTemplate;
  std::vector<SoundsList> Sounds;

  static constexpr auto Fields() {
    using S = SoundsManagerSettings;
    return std::tuple{engine::Field("Musics", &S::Musics), engine::Field("MusicDefaultVolume", &S::MusicDefaultVolume),
                      engine::Field("SoundsTemplate", &S::SoundsTemplate), engine::Field("Sounds", &S::Sounds)};
  }
};

}  // namespace Tavrix::Sound
