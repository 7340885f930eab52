#pragma once
// Records of the sound manager and the music switch.

#include <string>

#include "sound/sound_ref.h"

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Events {

struct Game_PlaySound {
  Sound::SoundRef Name;
  engine::Node* Parrent = nullptr;  // scene object to attach the sound to, or none
  bool MaxPriority = false;
  bool DontDestroyOnLoad = false;
  bool Loop = false;
  bool AutoDestroy = true;
};

struct Game_StopSound {
  Sound::SoundRef Name;
};

struct Game_PlayMusic {
  std::string Name;
};

struct Game_StopMusic {};

struct Game_FadeMusic {
  float FadeTime = 0;  // seconds
};

struct ChangeMusicEvent {
  bool IsOn = false;
};

}  // namespace Tavrix::Events
