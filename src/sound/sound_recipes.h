#pragma once
// Named sound recipes: how every sound effect and music track of the game is
// synthesised (engine/synth.h). Nothing is read from audio files; a recipe
// renders its sound at the mixer's rate when the clip is first needed.
// Rendering is deterministic: a recipe's noise is seeded from its name.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"

namespace Tavrix::Sound {

class SoundRecipes {
 public:
  using Recipe = std::function<engine::synth::Buffer(engine::synth::Synth&)>;

  // Every sound and music track of the game.
  static const SoundRecipes& Builtin();

  // Adds or replaces the recipe called `name`.
  void Add(std::string name, Recipe recipe);
  bool Has(std::string_view name) const;
  // In name order.
  std::vector<std::string> Names() const;
  // The sound at `rate` samples a second; nothing for an unknown name.
  std::optional<engine::synth::Buffer> Render(std::string_view name, int rate) const;

  // The name of the music track recipe of the village.
  static constexpr std::string_view MUSIC_VILLAGE = "MusicVillage";

 private:
  std::map<std::string, Recipe, std::less<>> _recipes;
};

}  // namespace Tavrix::Sound
