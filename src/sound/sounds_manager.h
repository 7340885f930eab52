#pragma once
// Plays every sound effect and the background music. Game code never touches
// audio: it sends Game_PlaySound with a sound name (or Game_StopSound,
// Game_PlayMusic, Game_FadeMusic, Game_StopMusic); the manager looks the
// name up in its sound lists, picks one of the name's clips, takes an audio
// source from the clip's pool and plays it. Sound effects and music obey the
// two switches of SettingManager.
//
// Clips are synthesised from their recipes (SoundRecipes) into memory: the
// first music clip at start-up, the effects one per frame after it (or at
// their first play, whichever comes first).
//
// Sources are engine::AudioSource components on nodes of the scene:
// - the music player is the audio source of the root node "music" (found by
//   the path "/music"). A "music" node without an audio source gets one; a
//   scene without the node gets it (with a warning). Either way the source
//   loops on the channel kept for music (CreateMusicObject);
// - pooled sources are copies of a template node (SoundsManager.Settings
//   SoundsTemplate), made lazily; without a parent they sit at the scene
//   root, with one they are moved under it.
// Without a bound engine::Scene the manager keeps a scene of its own for its
// sources (parents given in events are then ignored, with a warning).
// Without a bound engine::AudioSystem nothing plays (logged at start-up).

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/subscriptions.h"
#include "engine/time/routine.h"
#include "sound/audio_pool.h"
#include "sound/sound_ref.h"
#include "sound/sounds_manager_settings.h"

namespace engine {
class AudioClip;
class AudioSource;
class AudioSystem;
class FrameTime;
class Node;
class Scene;
class StateDump;
}  // namespace engine

namespace Tavrix {

class Container;
class EventManager;

namespace Events {
struct Game_PlaySound;
struct Game_StopSound;
struct Game_PlayMusic;
struct Game_FadeMusic;
struct ChangeMusicEvent;
}  // namespace Events

namespace Sound {

class SettingManager;
class SoundClipBank;
class SoundFiles;
class SoundRecipes;

class SoundsManager {
 public:
  using Settings = SoundsManagerSettings;
  using SoundsList = Sound::SoundsList;
  using AudioPool = Sound::AudioPool;

  // The music player's node, at the scene root.
  static constexpr const char* MUSIC_PATH = "/music";

  SoundsManager();
  ~SoundsManager();
  SoundsManager(const SoundsManager&) = delete;
  SoundsManager& operator=(const SoundsManager&) = delete;

  // Takes the settings manager, the bus, the settings record, the frame time
  // and the scheduler. engine::AudioSystem, engine::Scene and
  // engine::StateDump are looked up in Initialize, when bound by then.
  void Inject(Container& container);
  // `recipes` null: the game's built-in recipes; `files` null: none.
  // Everything given outlives the manager.
  void Inject(SettingManager& settingManager, EventManager& events, const Settings& settings, engine::FrameTime& time,
              engine::Scheduler& scheduler, engine::AudioSystem* audio, engine::Scene* scene,
              const SoundRecipes* recipes = nullptr, const SoundFiles* files = nullptr);
  // Whether the clip `name` can sound: a file in assets/sounds/ or a recipe.
  bool HasClip(std::string_view name) const;
  void RegisterStateDump(engine::StateDump& dump);

  // Start-up hook: finds the music player, builds the sound lists and pools,
  // subscribes to the sound events and starts the music of Musics[0].
  void Initialize();

  // The switches of the settings (false without a settings manager).
  bool IsOnSound() const;
  bool IsOnMusic() const;

  // `sound` is a sound name or a clip; `parrent` an optional node to attach
  // the source to. The volume is relative to the template's. Pitch is not
  // supported by the mixer and is ignored.
  void PlaySound(const SoundRef& sound, engine::Node* parrent = nullptr, bool maxPriority = false,
                 bool dontDestroyOnLoad = false, float volume = 1, bool autoDestroy = true, float pitch = 1,
                 bool loop = false);
  // Fades one source in (0 to 1) or out (1 to 0) over `fadeTime` seconds of
  // game time, replacing a fade already running on it; at the end, releases
  // it when asked. Nothing happens for a missing source.
  void FadeSound(engine::AudioSource* source, float fadeTime, bool fadeIn, bool destroyOnEnd = false);
  // Stops and disables the source (it stays in its pool for reuse).
  void StopSound(engine::AudioSource* source);
  // Applies the music switch as the settings hold it (the argument is not used).
  void ChangeEnableMusic(bool value);
  // A clip of the name's list chosen uniformly, or null when the name has no list.
  std::shared_ptr<const engine::AudioClip> GetSoundFromName(const std::string& name);

  // A name ending in "01" .. "09": the name with every "_0n" removed and the
  // variant n - 1 (the last ending found wins, each checked against the name
  // shortened by the earlier ones). Otherwise the name and no variant.
  static std::pair<std::string, std::optional<int>> SplitVariant(std::string name);

  // Makes the root node "music" with a looping audio source on the music
  // channel (for scenes that are built in code).
  static engine::AudioSource& CreateMusicObject(engine::Scene& scene, engine::AudioSystem& audio);

  // ---- inspection (state dumps, tests)
  engine::AudioSource* MusicSource() const;
  const std::optional<std::string>& LastMusicPlayed() const { return _last_music_played; }
  const AudioPool* Pool(const std::string& clipName) const;
  // Clip names of a sound name's list, or null.
  const std::vector<std::string>* ClipsOf(const std::string& name) const;
  // The source recorded as playing the clip in a loop, or null.
  const PooledSource* LoopSource(const std::string& clipName) const;
  bool IsFading(const engine::AudioSource* source) const;
  std::vector<std::string> LoadedClips() const;
  nlohmann::ordered_json DumpState() const;

 private:
  void OnPlaySound(const Events::Game_PlaySound& event);
  void OnStopSound(const Events::Game_StopSound& event);
  void OnPlayMusic(const Events::Game_PlayMusic& event);
  void OnStopMusic();
  void OnFadeMusic(const Events::Game_FadeMusic& event);
  void OnChangeMusic(const Events::ChangeMusicEvent& event);

  engine::Scene* SourceScene() const;
  void FindMusicPlayer();
  engine::Node* Template();
  std::shared_ptr<PooledSource> CloneSource(const std::string& name, bool pooled);
  void BuildSounds();
  void PlayByName(const std::string& name, engine::Node* parent, bool maxPriority, bool keep, float volume,
                  bool autoDestroy, bool loop);
  void PlayClip(const std::shared_ptr<const engine::AudioClip>& clip, engine::Node* parent, bool maxPriority,
                float volume, bool keep, bool autoDestroy, bool loop);
  std::shared_ptr<PooledSource> GetSourceFor(const std::string& clipName, engine::Node* parent, bool maxPriority);
  AudioPool& PoolFor(const std::string& clipName);
  void Release(PooledSource& pooled);
  void StopLoops(const std::string& clipName);

  void StartMusic(const std::string& name);
  void PlayMusicNamed(const std::string& name);
  const SoundsList* FindMusic(const std::string& name) const;
  bool PlayerHoldsMusic(const std::string& name) const;

  static engine::Routine ReleaseAfter(SoundsManager* self, std::shared_ptr<PooledSource> pooled, uint64_t play,
                                      double seconds);
  static engine::Routine MusicStartRoutine(SoundsManager* self);
  static engine::Routine MusicFadeRoutine(SoundsManager* self, double fadeTime);
  static engine::Routine FadeRoutine(SoundsManager* self, engine::AudioSource* source, std::weak_ptr<const void> life,
                                     double fadeTime, bool fadeIn, bool destroyOnEnd);
  static engine::Routine WarmUpRoutine(SoundsManager* self, std::vector<std::string> clips);

  SettingManager* _settingManager = nullptr;
  EventManager* _events = nullptr;
  const Settings* _settings = nullptr;
  engine::FrameTime* _time = nullptr;
  engine::Scheduler* _scheduler = nullptr;
  engine::AudioSystem* _audio = nullptr;
  engine::Scene* _scene = nullptr;
  const SoundRecipes* _recipes = nullptr;
  const SoundFiles* _files = nullptr;
  std::unique_ptr<SoundClipBank> _clips;
  std::unique_ptr<engine::RoutineOwner> _routines;
  Subscriptions _subscriptions;  // the bus outlives the manager

  engine::AudioSource* _music_source = nullptr;
  std::weak_ptr<const void> _music_life;
  engine::Node* _template = nullptr;
  std::weak_ptr<const void> _template_life;

  // Sound name -> its clip names; the first list of a name wins.
  std::map<std::string, std::vector<std::string>> _sounds;
  // Clip name -> its pool.
  std::map<std::string, AudioPool> _audio_pool;
  // Source -> the fade running on it.
  std::map<const engine::AudioSource*, engine::RoutineHandle> _fade_routines;
  // Clip name -> the source playing it in a loop.
  std::map<std::string, std::shared_ptr<PooledSource>> _loopAudioPool;
  // Sources made for max-priority sounds when a pool had none; reused once idle.
  std::vector<std::shared_ptr<PooledSource>> _extraSources;
  std::optional<std::string> _last_music_played;
  engine::RoutineHandle _musicStartRoutine;
  bool _warnedForeignParent = false;
};

}  // namespace Sound
}  // namespace Tavrix
