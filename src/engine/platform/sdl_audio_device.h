#pragma once
// The audio device through SDL_mixer. Headless, SDL's dummy driver is used
// and the device stays paused: no sample is mixed and playback follows the
// frame clock, so runs are repeatable. If the device cannot open, one error
// is logged and the device stays closed (everything runs silent). One open
// device per process: the mixer is a single global.

#include <memory>

#include "engine/audio/audio_device.h"

namespace engine {

std::unique_ptr<IAudioDevice> OpenSdlAudioDevice(const AudioOptions& options);

}  // namespace engine
