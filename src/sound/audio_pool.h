#pragma once
// The audio sources of one clip name (SoundsManager::AudioPool): handed out
// round-robin and made lazily from the template, at most MaxConcurrent in
// normal use. An interruptable list cuts its oldest sound; a
// non-interruptable one skips sources still playing and gives none when all
// are busy.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sound/sounds_manager_settings.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace Tavrix::Sound {

// One audio source the sound manager hands out, on a node of the scene.
struct PooledSource {
  engine::AudioSource* source = nullptr;
  std::weak_ptr<const void> life;  // the source component's lifetime
  uint64_t play = 0;               // counts plays, so a stale release leaves a newer sound alone
  bool positional = false;         // under a parent (3-D) or at the scene root (2-D)
  bool keepAcrossScenes = false;   // asked to survive scene changes
  bool pooled = true;              // false for an extra source made for a max-priority sound

  // The source and its node still exist (and are not being destroyed).
  bool Exists() const;
  bool IsPlaying() const;
};

class AudioPool {
 public:
  // Makes a new source named `name` from the template (null when it cannot).
  using Clone = std::function<std::shared_ptr<PooledSource>(const std::string& name)>;

  AudioPool(std::string name, SoundsList config, Clone clone);

  // Next source round-robin, or null (see the file comment).
  std::shared_ptr<PooledSource> GetSource();

  const std::string& Name() const { return _name; }
  const SoundsList& Config() const { return _config; }
  const std::vector<std::shared_ptr<PooledSource>>& Sources() const { return _source; }
  int Index() const { return _index; }

 private:
  std::string _name;
  SoundsList _config;
  Clone _clone;
  std::vector<std::shared_ptr<PooledSource>> _source;
  int _index = -1;
};

}  // namespace Tavrix::Sound
