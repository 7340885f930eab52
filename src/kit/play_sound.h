#pragma once
// Sends Game_PlaySound with a sound name (the shell's buttons and screens).

#include <string>

#include "core/event_manager.h"
#include "events/sound_events.h"

namespace Tavrix::UI {

inline void PlaySound(EventManager& bus, const std::string& name) {
  Events::Game_PlaySound sound;
  sound.Name = name;
  bus.Send(sound);
}

}  // namespace Tavrix::UI
