/*
 * Resolves a sound name to one shared clip, trying the cache, then a sound file, then a score,
 * then a rendered recipe. The first source that succeeds is cached, so later requests for that
 * name return the same clip even if its file changes. A name for which every source fails is not
 * cached, so each request tries again.
 */
#include "sound/sound_clip_bank.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/platform/sound_file.h"
#include "sound/sound_files.h"
#include "sound/sound_recipes.h"

namespace Tavrix::Sound {

SoundClipBank::SoundClipBank(engine::AudioSystem& audio, const SoundRecipes& recipes, const SoundFiles* files)
    : _audio(audio), _recipes(recipes), _files(files) {}

bool SoundClipBank::HasRecipe(std::string_view name) const { return _recipes.Has(name); }

bool SoundClipBank::HasFile(std::string_view name) const { return _files != nullptr && _files->Find(name) != nullptr; }

std::shared_ptr<const engine::AudioClip> SoundClipBank::Get(const std::string& name) {
  if (const auto found = _clips.find(name); found != _clips.end()) return found->second;
  if (const std::filesystem::path* file = _files != nullptr ? _files->Find(name) : nullptr) {
    engine::DecodedSound decoded = engine::DecodeSoundFile(*file, _audio.SampleRate());
    if (decoded.pcm) {
      std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::FromPcm(_audio, name, *decoded.pcm);
      _clips.emplace(name, clip);
      return clip;
    }
    // Both error messages share this set, so a name with an unreadable file and no recipe logs
    // here and skips the later message. Control then falls through to the recipes, and a clip made
    // there is cached, so the file is not tried again.
    if (_reported.insert(name).second) {
      engine::log::Error("SoundsManager: cannot read the sound file {0} ({1}); {2}", file->string(), decoded.error,
                         _recipes.Has(name) ? "its recipe plays instead" : "it stays silent");
    }
  }
  // Music is synthesised while it plays; nothing is rendered here.
  if (auto score = _recipes.ScoreOf(name)) {
    // The seed is the same hash of the name that Render uses, so it depends on the name alone.
    std::shared_ptr<const engine::AudioClip> clip =
        engine::AudioClip::FromScore(name, std::move(score), SoundRecipes::SeedFor(name));
    _clips.emplace(name, clip);
    return clip;
  }
  auto buffer = _recipes.Render(name, _audio.SampleRate());
  if (!buffer) {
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
