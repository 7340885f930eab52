#pragma once
// The game's clips in memory: each is read from its file in assets/sounds/
// when there is one (SoundFiles), else rendered from its recipe, the first
// time it is asked for (at the mixer's rate), and kept for the run. A file
// that cannot be read is logged and the recipe, if any, plays instead.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioSystem;
}  // namespace engine

namespace Tavrix::Sound {

class SoundFiles;
class SoundRecipes;

class SoundClipBank {
 public:
  // All must outlive the bank; `files` may be null (recipes only).
  SoundClipBank(engine::AudioSystem& audio, const SoundRecipes& recipes, const SoundFiles* files = nullptr);

  bool HasRecipe(std::string_view name) const;
  bool HasFile(std::string_view name) const;
  // The clip called `name`, rendered now if it was not yet; null (logged as
  // an error once per name) when there is no such recipe.
  std::shared_ptr<const engine::AudioClip> Get(const std::string& name);
  bool IsLoaded(std::string_view name) const;
  // Names of the clips rendered so far, in name order.
  std::vector<std::string> LoadedNames() const;

 private:
  engine::AudioSystem& _audio;
  const SoundRecipes& _recipes;
  const SoundFiles* _files;
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> _clips;
  std::set<std::string, std::less<>> _reported;
};

}  // namespace Tavrix::Sound
