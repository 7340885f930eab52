/*
 * Looks a name up in the cache first, then tries a score, then a rendered buffer, and caches
 * whichever clip comes out, so later calls share one object. A failed name is not cached: each new
 * request goes through the recipes again. Only Get changes the bank.
 */
#include "sound/sound_clip_bank.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "sound/sound_recipes.h"

namespace Tavrix::Sound {

SoundClipBank::SoundClipBank(engine::AudioSystem& audio, const SoundRecipes& recipes)
    : _audio(audio), _recipes(recipes) {}

bool SoundClipBank::HasRecipe(std::string_view name) const { return _recipes.Has(name); }

std::shared_ptr<const engine::AudioClip> SoundClipBank::Get(const std::string& name) {
  if (const auto found = _clips.find(name); found != _clips.end()) return found->second;
  // Music is synthesised while it plays; nothing is rendered here.
  if (auto score = _recipes.ScoreOf(name)) {
    // Cached like a rendered clip, so IsLoaded and LoadedNames count music too.
    std::shared_ptr<const engine::AudioClip> clip =
        engine::AudioClip::FromScore(name, std::move(score), SoundRecipes::SeedFor(name));
    _clips.emplace(name, clip);
    return clip;
  }
  auto buffer = _recipes.Render(name, _audio.SampleRate());
  if (!buffer) {
    // The insert gives true only the first time a name is added, which keeps repeated requests
    // from filling the log.
    if (_reported.insert(name).second) engine::log::Error("SoundsManager: no recipe for the clip {0}", name);
    return nullptr;
  }
  std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::FromPcm(_audio, name, buffer->ToPcm16());
  _clips.emplace(name, clip);
  return clip;
}

bool SoundClipBank::IsLoaded(std::string_view name) const { return _clips.find(name) != _clips.end(); }

std::vector<std::string> SoundClipBank::LoadedNames() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : _clips) names.push_back(name);
  return names;
}

}  // namespace Tavrix::Sound
