/*
 * Hands out sources by moving one cursor through a shared list, dropping dead entries first and
 * cloning a new source when the cursor passes the end.
 */
#include "sound/audio_pool.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"

namespace Tavrix::Sound {

bool PooledSource::Exists() const {
  // The lifetime is checked before source is followed, because the raw pointer stays non-null
  // after its component dies.
  return source != nullptr && !life.expired() && !source->IsDestroying() && !source->GetNode().IsDestroying();
}

bool PooledSource::IsPlaying() const { return Exists() && source->IsPlaying(); }

AudioPool::AudioPool(std::string name, SoundsList config, Clone clone)
    : _name(std::move(name)), _config(std::move(config)), _clone(std::move(clone)) {}

std::shared_ptr<PooledSource> AudioPool::GetSource() {
  std::erase_if(_source, [](const std::shared_ptr<PooledSource>& s) { return !s->Exists(); });
  // Three busy sources give four tries, the last of which can clone a fourth.
  const size_t tries = _source.size() + 1;
  for (size_t attempt = 0; attempt < tries; ++attempt) {
    // Wraps to 0 once the index has reached MaxConcurrent - 1, so with
    // MaxConcurrent <= 1 it stays 0.
    _index = _index >= _config.MaxConcurrent - 1 ? 0 : _index + 1;
    if (static_cast<size_t>(_index) >= _source.size()) {
      auto made = _clone ? _clone(_name) : nullptr;
      if (made == nullptr) return nullptr;
      _source.push_back(std::move(made));
      // Removals can leave the cursor at 4 with two sources left; the new one sits at 2.
      _index = static_cast<int>(_source.size()) - 1;
      return _source.back();
    }
    auto& candidate = _source[static_cast<size_t>(_index)];
    if (!_config.Interruptable && candidate->source->IsPlaying()) continue;
    return candidate;
  }
  return nullptr;
}

}  // namespace Tavrix::Sound
