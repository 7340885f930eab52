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

#include "engine/audio/score.h"
#include "engine/audio/synth.h"

namespace Tavrix::Sound {

class SoundRecipes {
 public:
  using Recipe = std::function<engine::synth::Buffer(engine::synth::Synth&)>;
  // Music: a score that a stream synthesises while it plays.
  using ScoreRecipe = std::function<engine::synth::Score()>;

  // Every sound and music track of the game.
  static const SoundRecipes& Builtin();

  // Adds or replaces the recipe called `name`.
  void Add(std::string name, Recipe recipe);
  void AddScore(std::string name, ScoreRecipe recipe);
  bool Has(std::string_view name) const;
  // In name order.
  std::vector<std::string> Names() const;
  // The sound at `rate` samples a second; nothing for an unknown name or a
  // score.
  std::optional<engine::synth::Buffer> Render(std::string_view name, int rate) const;
  // The score called `name`; null when it is no score.
  std::shared_ptr<const engine::synth::Score> ScoreOf(std::string_view name) const;
  // The seed of the noise of the sound called `name`.
  static uint64_t SeedFor(std::string_view name);

  // The name of the music track recipe of the village.
  static constexpr std::string_view MUSIC_VILLAGE = "MusicVillage";
  // The village loop's output gain: what brings its loudest sample to 0.6.
  static const double MUSIC_VILLAGE_GAIN;

 private:
  std::map<std::string, Recipe, std::less<>> _recipes;
  std::map<std::string, ScoreRecipe, std::less<>> _scores;
};

}  // namespace Tavrix::Sound
