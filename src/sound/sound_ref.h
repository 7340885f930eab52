#pragma once
// What a sound event names: a sound by name (what the game's senders pass) or
// a clip object given directly.

#include <memory>
#include <string>
#include <variant>

namespace engine {
class AudioClip;
}  // namespace engine

namespace Tavrix::Sound {

using SoundRef = std::variant<std::string, std::shared_ptr<const engine::AudioClip>>;

}  // namespace Tavrix::Sound
