#pragma once
// Sends Game_PlaySound with a sound name: how a view plays a sound (the
// sounds manager plays it). A looping sound plays until Game_StopSound; any
// other goes when it has played. In namespace Tavrix, so every view finds it.

#include <string>

#include "core/event_manager.h"
#include "events/sound_events.h"

namespace Tavrix {

inline void PlaySound(EventManager& bus, const std::string& name, bool loop = false) {
  Events::Game_PlaySound sound;
  sound.Name = name;
  sound.Loop = loop;
  sound.AutoDestroy = !loop;
  bus.Send(sound);
}

}  // namespace Tavrix
