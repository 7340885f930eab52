/*
 * Turns sound and music events into playing audio sources. An effect goes from its name to a clip
 * list, to one chosen clip, to a source from that clip's pool, and a routine may release the
 * source later. Music uses one long-lived player, and the wanted track is kept in
 * _last_music_played. Inject must run before Initialize, which prepares the player and the lists
 * before it subscribes to events. The scene owns the nodes and sources, so pointers kept here are
 * paired with a weak lifetime token that is tested before use. Without open audio or a scene the
 * manager still handles events, but has no clip bank and makes no sources.
 */
#include "sound/sounds_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/rand_utils.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_time.h"
#include "engine/base/float_text.h"
#include "events/sound_events.h"
#include "sound/setting_manager.h"
#include "sound/sound_clip_bank.h"
#include "sound/sound_files.h"
#include "sound/sound_recipes.h"

namespace Tavrix::Sound {
namespace {

// Volume change of one frame of a fade: the frame's share of the fade time.
// A fade time that is not a positive number ends the fade in one frame.
float FadeStep(double frameSeconds, double fadeTime) {
  if (!std::isfinite(fadeTime) || fadeTime <= 0) return 1.f;
  // A frame of 0.5 s in a fade of 2 s gives a step of 0.25. A frame longer than the whole fade is
  // clamped to 1, and a negative frame time to 0, so a fade never runs backwards.
  const double step = frameSeconds / fadeTime;
  return static_cast<float>(std::isfinite(step) ? std::clamp(step, 0.0, 1.0) : 1.0);
}

// The list must not be empty, since no index would be valid; callers test that first. The result
// refers into the list and lives no longer than it does.
const std::string& PickUniform(const std::vector<std::string>& names) {
  return names[static_cast<size_t>(RandUtils::Range(0, static_cast<int>(names.size())))];
}

}  // namespace

SoundsManager::SoundsManager() = default;

SoundsManager::~SoundsManager() {
  // Routines refer to this manager: end them before its members go.
  _routines.reset();
}

void SoundsManager::Inject(Container& container) {
  // The null recipes argument selects the built-in recipes in the other overload.
  Inject(container.Resolve<SettingManager>(), container.Resolve<EventManager>(), container.Resolve<Settings>(),
         container.Time(), container.Scheduler(), &container.Resolve<engine::AudioSystem>(),
         &container.Resolve<engine::Scene>(), nullptr, &container.Resolve<SoundFiles>());
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

void SoundsManager::Inject(SettingManager& settingManager, EventManager& events, const Settings& settings,
                           engine::FrameTime& time, engine::Scheduler& scheduler, engine::AudioSystem* audio,
                           engine::Scene* scene, const SoundRecipes* recipes, const SoundFiles* files) {
  // Only addresses are stored here; nothing passed in becomes owned by the manager.
  _settingManager = &settingManager;
  _events = &events;
  _settings = &settings;
  _time = &time;
  _scheduler = &scheduler;
  _audio = audio;
  _scene = scene;
  _recipes = recipes != nullptr ? recipes : &SoundRecipes::Builtin();
  _files = files;
  _routines = std::make_unique<engine::RoutineOwner>(scheduler);
}

void SoundsManager::RegisterStateDump(engine::StateDump& dump) {
  // The callback captures this, so the manager must still exist whenever the dump calls it.
  dump.Register("SoundsManager", [this] { return DumpState(); });
}

void SoundsManager::Initialize() {
  if (_audio == nullptr || !_audio->IsOpen() || _scene == nullptr) {
    // Nothing would be heard: no clip is rendered and no source is made.
    engine::log::Warning("SoundsManager: no open audio system or no scene; the game runs without sound");
    // With the pointer cleared, the null tests in FindMusicPlayer and Template cover a closed
    // audio system as well as a missing one.
    _audio = nullptr;
  } else {
    _clips = std::make_unique<SoundClipBank>(*_audio, *_recipes, _files);
  }
  // The player has to exist before StartMusic below, because PlayMusicNamed gives up without one.
  FindMusicPlayer();
  BuildSounds();

  // Handlers are connected only after the lists and pools are built, so an early event does not
  // find them empty.
  _subscriptions.Bind(*_events);
  _subscriptions.Subscribe<Events::Game_PlayMusic>(this, &SoundsManager::OnPlayMusic);
  _subscriptions.Subscribe<Events::Game_StopMusic>(this, &SoundsManager::OnStopMusic);
  _subscriptions.Subscribe<Events::Game_FadeMusic>(this, &SoundsManager::OnFadeMusic);
  _subscriptions.Subscribe<Events::Game_PlaySound>(this, &SoundsManager::OnPlaySound);
  _subscriptions.Subscribe<Events::Game_StopSound>(this, &SoundsManager::OnStopSound);
  _subscriptions.Subscribe<Events::ChangeMusicEvent>(this, &SoundsManager::OnChangeMusic);

  if (_settings->Musics.empty()) {
    engine::log::Warning("SoundsManager: the settings list no music; none plays");
  } else {
    StartMusic(_settings->Musics.front().Name);
  }

  // Render the effects ahead of their first play, one a frame.
  if (_clips) {
    // Several sounds may share a clip, so each clip is queued once. Music clips are not in _sounds
    // and so are not queued here.
    std::vector<std::string> pending;
    for (const auto& [name, clips] : _sounds)
      for (const std::string& clip : clips)
        if (std::find(pending.begin(), pending.end(), clip) == pending.end()) pending.push_back(clip);
    // The list is moved into the routine, which goes on using it after Initialize has returned.
    _routines->Start(WarmUpRoutine(this, std::move(pending)));
  }
}

// ---- switches ----------------------------------------------------------------

bool SoundsManager::IsOnSound() const { return _settingManager != nullptr && _settingManager->IsSoundOn(); }

bool SoundsManager::IsOnMusic() const { return _settingManager != nullptr && _settingManager->IsMusicOn(); }

// ---- scene objects -------------------------------------------------------------

engine::Scene* SoundsManager::SourceScene() const { return _scene; }

engine::AudioSource& SoundsManager::CreateMusicObject(engine::Scene& scene, engine::AudioSystem& audio) {
  engine::Node& node = scene.CreateNode("music");
  auto& source = node.AddComponent<engine::AudioSource>(audio, true);
  source.SetLoop(true);
  return source;
}

void SoundsManager::FindMusicPlayer() {
  engine::Scene* scene = SourceScene();
  if (scene == nullptr || _audio == nullptr) return;
  engine::AudioSource* player = nullptr;
  if (engine::Node* node = scene->Find(MUSIC_PATH)) {
    // A source already on the node is taken as it is; only one added here is set to loop.
    player = node->GetComponent<engine::AudioSource>();
    if (player == nullptr) {
      // Scenes built without the audio system leave the source to be added here.
      player = &node->AddComponent<engine::AudioSource>(*_audio, true);
      player->SetLoop(true);
    }
  } else {
    if (_scene != nullptr)
      engine::log::Warning("SoundsManager: the scene has no music object at {0}; one is made there", MUSIC_PATH);
    player = &CreateMusicObject(*scene, *_audio);
  }
  // The pointer and its lifetime token are stored together, as MusicSource needs both to tell
  // whether the player is still there.
  _music_source = player;
  _music_life = player->Lifetime();
}

engine::AudioSource* SoundsManager::MusicSource() const {
  // The token is tested before the pointer is followed, since the scene may have destroyed the
  // source. A source or node that is being destroyed already counts as gone. Routines have to ask
  // again after each wait.
  if (_music_source == nullptr || _music_life.expired() || _music_source->IsDestroying() ||
      _music_source->GetNode().IsDestroying())
    return nullptr;
  return _music_source;
}

engine::Node* SoundsManager::Template() {
  // The template is made on first use and cached. If the scene has destroyed it since, a new one
  // is built in its place.
  if (_template != nullptr && !_template_life.expired() && !_template->IsDestroying()) return _template;
  engine::Scene* scene = SourceScene();
  if (scene == nullptr || _audio == nullptr) return nullptr;
  // Kept inactive: it is only ever copied.
  engine::Node& node = scene->CreateNode(_settings->SoundsTemplate.Name);
  node.SetActive(false);
  auto& source = node.AddComponent<engine::AudioSource>(*_audio);
  source.SetVolume(_settings->SoundsTemplate.Volume);
  _template = &node;
  _template_life = node.Lifetime();
  return _template;
}

// Makes a new source by copying the template node. The scene owns the copy; the returned record
// only points to its source and carries the token that shows when it has gone. The pooled flag
// tells pool members from the extra sources of GetSourceFor.
std::shared_ptr<PooledSource> SoundsManager::CloneSource(const std::string& name, bool pooled) {
  engine::Node* templ = Template();
  if (templ == nullptr) return nullptr;
  engine::Node& copy = SourceScene()->Instantiate(*templ, nullptr);
  // A template called "Sound" copied for the clip "Click" gives a node called "Sound Click".
  copy.SetName(templ->Name() + " " + name);
  // The copy comes from an inactive template, so it has to be switched on.
  copy.SetActive(true);
  auto* source = copy.GetComponent<engine::AudioSource>();
  if (source == nullptr) return nullptr;
  auto made = std::make_shared<PooledSource>();
  made->source = source;
  made->life = source->Lifetime();
  made->pooled = pooled;
  return made;
}

// ---- sound lists ---------------------------------------------------------------

bool SoundsManager::HasClip(std::string_view name) const {
  return (_files != nullptr && _files->Find(name) != nullptr) || (_recipes != nullptr && _recipes->Has(name));
}

void SoundsManager::BuildSounds() {
  for (const SoundsList& list : _settings->Sounds) {
    if (_sounds.contains(list.Name)) continue;  // the first list of a name wins
    std::vector<std::string> clips;
    for (const std::string& clip : list.AudioClips) {
      if (!HasClip(clip)) {
        engine::log::Error("SoundsManager: the sound {0} names the clip {1}, which has no recipe or file", list.Name,
                           clip);
        // An unusable clip is left out but the sound stays registered, even with an empty list.
        // Playing such a sound is then silent, not reported as an unknown name.
        continue;
      }
      clips.push_back(clip);
      // Pools belong to clips, not to sounds. When two lists share a clip, the first list
      // processed sets the pool's configuration.
      if (!_audio_pool.contains(clip))
        _audio_pool.emplace(clip, AudioPool(clip, list, [this](const std::string& n) { return CloneSource(n, true); }));
    }
    _sounds.emplace(list.Name, std::move(clips));
  }
  // Music clips are only checked here. They get no pool, because music plays on its own player.
  for (const SoundsList& music : _settings->Musics)
    for (const std::string& clip : music.AudioClips)
      if (!HasClip(clip))
        engine::log::Error("SoundsManager: the music {0} names the clip {1}, which has no recipe or file", music.Name,
                           clip);
}

std::pair<std::string, std::optional<int>> SoundsManager::SplitVariant(std::string name) {
  std::optional<int> variant;
  // "Hit_03" matches at n = 3 and becomes "Hit" with variant 2. "Hit03" also gives variant 2 but
  // keeps its name, as there is no "_03" to remove. The loop goes on with the shortened name:
  // "A_02_01" becomes "A_02" at n = 1 and then "A" with variant 1 at n = 2.
  for (int n = 1; n <= 9; ++n) {
    const char marked_text[] = {'_', '0', static_cast<char>('0' + n)};
    const std::string_view marked(marked_text, sizeof(marked_text));
    if (!name.ends_with(marked.substr(1))) continue;
    // The search resumes at the same position because erasing moves the following text there.
    for (size_t at = name.find(marked); at != std::string::npos; at = name.find(marked, at))
      name.erase(at, marked.size());
    variant = n - 1;
  }
  return {std::move(name), variant};
}

// Null means the name has no list, while an empty list means that none of its clips could be used.
// The pointer stays valid as other sounds are added, because map entries do not move.
const std::vector<std::string>* SoundsManager::ClipsOf(const std::string& name) const {
  const auto found = _sounds.find(name);
  return found == _sounds.end() ? nullptr : &found->second;
}

std::shared_ptr<const engine::AudioClip> SoundsManager::GetSoundFromName(const std::string& name) {
  // The name is used exactly as given, without splitting off a variant, and the sound switch is
  // not consulted.
  const auto* clips = ClipsOf(name);
  if (clips == nullptr || clips->empty() || !_clips) return nullptr;
  return _clips->Get(PickUniform(*clips));
}

// ---- playing -------------------------------------------------------------------

void SoundsManager::OnPlaySound(const Events::Game_PlaySound& event) {
  // A parent that is being destroyed is dropped, so the sound plays unattached and is not tied to
  // a dying node.
  engine::Node* parent = event.Parrent != nullptr && !event.Parrent->IsDestroying() ? event.Parrent : nullptr;
  PlaySound(event.Name, parent, event.MaxPriority, event.DontDestroyOnLoad, 1, event.AutoDestroy, 1, event.Loop);
}

void SoundsManager::PlaySound(const SoundRef& sound, engine::Node* parrent, bool maxPriority, bool dontDestroyOnLoad,
                              float volume, bool autoDestroy, float pitch, bool loop) {
  (void)pitch;
  if (const auto* name = std::get_if<std::string>(&sound)) {
    // An empty name is ignored without the error that an unknown name logs.
    if (name->empty()) return;
    PlayByName(*name, parrent, maxPriority, dontDestroyOnLoad, volume, autoDestroy, loop);
  } else if (const auto* clip = std::get_if<std::shared_ptr<const engine::AudioClip>>(&sound)) {
    PlayClip(*clip, parrent, maxPriority, volume, dontDestroyOnLoad, autoDestroy, loop);
  }
}

void SoundsManager::PlayByName(const std::string& name, engine::Node* parent, bool maxPriority, bool keep, float volume,
                               bool autoDestroy, bool loop) {
  if (!IsOnSound()) return;
  // The full name must have a list of its own, and after the variant is split off the shortened
  // name must have one too. The clip is taken from the shortened name's list.
  if (!_sounds.contains(name)) {
    engine::log::Error("Cant find sound " + name);
    return;
  }
  auto [shortened, variant] = SplitVariant(name);
  const auto* clips = ClipsOf(shortened);
  if (clips == nullptr) {
    engine::log::Error("Cant find sound " + shortened);
    return;
  }
  if (clips->empty() || !_clips) return;
  // A variant past the end of the list falls back to a random pick: with two clips, variant 1
  // takes the second, while variant 2 fails the size test.
  const std::string& chosen = variant && static_cast<size_t>(*variant) < clips->size()
                                  ? (*clips)[static_cast<size_t>(*variant)]
                                  : PickUniform(*clips);
  PlayClip(_clips->Get(chosen), parent, maxPriority, volume, keep, autoDestroy, loop);
}

void SoundsManager::PlayClip(const std::shared_ptr<const engine::AudioClip>& clip, engine::Node* parent,
                             bool maxPriority, float volume, bool keep, bool autoDestroy, bool loop) {
  if (!clip) return;
  std::shared_ptr<PooledSource> pooled = GetSourceFor(clip->Name(), parent, maxPriority);
  if (!IsOnSound() || pooled == nullptr) return;
  engine::AudioSource& source = *pooled->source;
  // The requested volume scales the template's: 0.5 with a template volume of 0.8 plays at 0.4.
  source.SetVolume(volume * _settings->SoundsTemplate.Volume);
  source.SetClip(clip);
  source.SetLoop(loop);
  // A reused source was disabled when it was released, so it is enabled again before Play.
  source.GetNode().SetActive(true);
  source.SetEnabled(true);
  source.Play();
  // The counter marks this particular use of the source. ReleaseAfter compares it later, so a
  // timer from an earlier use cannot cut off a newer sound.
  const uint64_t play = ++pooled->play;
  if (keep) pooled->keepAcrossScenes = true;
  if (loop) {
    // A recorded source that still exists is kept, so the entry stays with the first loop of the
    // clip.
    auto& recorded = _loopAudioPool[clip->Name()];
    // A recorded source that has since gone no longer counts as an entry.
    if (recorded == nullptr || !recorded->Exists()) recorded = pooled;
  }
  // The delay is one clip length for loops too, so a loop meant to continue until Game_StopSound
  // needs autoDestroy false.
  if (autoDestroy) _routines->Start(ReleaseAfter(this, pooled, play, clip->Length()));
}

SoundsManager::AudioPool& SoundsManager::PoolFor(const std::string& clipName) {
  // Clips from the sound lists usually have their pool already. The rest of this method serves
  // other clips, such as a clip object passed directly to PlaySound.
  if (auto found = _audio_pool.find(clipName); found != _audio_pool.end()) return found->second;
  SoundsList config;
  config.Name = clipName;
  config.Interruptable = true;  // a clip of no list: one source, the newest sound wins
  for (const SoundsList& list : _settings->Sounds) {
    if (std::find(list.AudioClips.begin(), list.AudioClips.end(), clipName) != list.AudioClips.end()) {
      config = list;
      break;
    }
  }
  // The returned reference stays valid when further pools are added, because a map does not move
  // its entries.
  return _audio_pool
      .emplace(clipName, AudioPool(clipName, config, [this](const std::string& n) { return CloneSource(n, true); }))
      .first->second;
}

std::shared_ptr<PooledSource> SoundsManager::GetSourceFor(const std::string& clipName, engine::Node* parent,
                                                          bool maxPriority) {
  std::shared_ptr<PooledSource> pooled = PoolFor(clipName).GetSource();
  // An empty result from the pool means the sound is dropped, unless it has maximum priority. Only
  // then is an idle extra source reused or a new one made.
  if (pooled == nullptr && maxPriority) {
    // Extras destroyed with their nodes are removed first, so that the search below cannot choose
    // one whose source has gone.
    std::erase_if(_extraSources, [](const auto& extra) { return !extra->Exists(); });
    // Extras are shared by all clips, so a reused one keeps the node name of the clip it was first
    // made for.
    for (const auto& extra : _extraSources)
      if (!extra->IsPlaying()) {
        pooled = extra;
        break;
      }
    if (pooled == nullptr) {
      pooled = CloneSource(clipName, false);
      if (pooled != nullptr) _extraSources.push_back(pooled);
    }
  }
  if (pooled == nullptr) return nullptr;

  engine::Node& node = pooled->source->GetNode();
  // Nodes cannot be attached across scenes here, so a foreign parent is dropped. The flag limits
  // the warning to one, however many such sounds follow.
  if (parent != nullptr && &parent->GetScene() != SourceScene()) {
    if (!_warnedForeignParent)
      engine::log::Warning("SoundsManager: a sound's parent is not in the sound scene; it plays unattached");
    _warnedForeignParent = true;
    parent = nullptr;
  }
  // This runs for a null parent too, which detaches a reused source from the node it followed last
  // time. Resetting the position then removes any offset left from that use.
  node.SetParent(parent);
  node.SetLocalPosition({0, 0});
  pooled->positional = parent != nullptr;
  return pooled;
}

void SoundsManager::Release(PooledSource& pooled) {
  // The source may have been destroyed together with the parent it was attached to. Otherwise it
  // is only stopped and disabled, and its record remains for reuse.
  if (!pooled.Exists()) return;
  pooled.source->Stop();
  pooled.source->SetEnabled(false);
}

engine::Routine SoundsManager::ReleaseAfter(SoundsManager* self, std::shared_ptr<PooledSource> pooled, uint64_t play,
                                            double seconds) {
  // If the source was taken at play 4 and reused during the wait, its counter is now 5 and this
  // timer does nothing. The shared pointer keeps the record alive over the wait, but not the
  // scene's source.
  co_await engine::Wait::Seconds(seconds);
  // A source taken meanwhile for a newer sound is left to that sound.
  if (pooled->play == play) self->Release(*pooled);
}

void SoundsManager::StopLoops(const std::string& clipName) {
  const auto found = _loopAudioPool.find(clipName);
  if (found == _loopAudioPool.end()) return;
  // Release copes with a source that has already gone, so the entry can be erased in either case.
  Release(*found->second);
  _loopAudioPool.erase(found);
}

void SoundsManager::OnStopSound(const Events::Game_StopSound& event) {
  if (const auto* name = std::get_if<std::string>(&event.Name)) {
    // Only recorded loops are stopped; one-shot sounds play on. Loops are recorded by clip, so
    // this also ends a loop started under another sound name that shares the clip.
    const auto* clips = ClipsOf(*name);
    if (clips == nullptr) return;
    for (const std::string& clip : *clips) StopLoops(clip);
  } else if (const auto* clip = std::get_if<std::shared_ptr<const engine::AudioClip>>(&event.Name)) {
    if (*clip) StopLoops((*clip)->Name());
  }
}

void SoundsManager::StopSound(engine::AudioSource* source) {
  // The pointer is followed to ask whether it is being destroyed, so callers must pass null or a
  // source that still exists.
  if (source == nullptr || source->IsDestroying()) return;
  source->Stop();
  source->SetEnabled(false);
}

// ---- fades ---------------------------------------------------------------------

void SoundsManager::FadeSound(engine::AudioSource* source, float fadeTime, bool fadeIn, bool destroyOnEnd) {
  if (source == nullptr || source->IsDestroying()) return;
  // The old fade is stopped first, otherwise two routines would change the same volume on every
  // frame.
  if (auto running = _fade_routines.find(source); running != _fade_routines.end()) running->second.Stop();
  _fade_routines[source] =
      _routines->Start(FadeRoutine(this, source, source->Lifetime(), fadeTime, fadeIn, destroyOnEnd));
}

engine::Routine SoundsManager::FadeRoutine(SoundsManager* self, engine::AudioSource* source,
                                           std::weak_ptr<const void> life, double fadeTime, bool fadeIn,
                                           bool destroyOnEnd) {
  // The fade starts from a fixed end of the range, whatever the volume was before. With steps of
  // 0.25 a fade out goes 1, 0.75, 0.5, 0.25, 0 and takes four frames.
  source->SetVolume(fadeIn ? 0.f : 1.f);
  while (!life.expired() && (fadeIn ? source->Volume() < 1.f : source->Volume() > 0.f)) {
    co_await engine::Wait::NextFrame();
    // The source can be destroyed during the wait, so its token is tested again before the volume
    // is touched.
    if (life.expired()) break;
    const float step = FadeStep(self->_time->DeltaTime(), fadeTime);
    source->SetVolume(source->Volume() + (fadeIn ? step : -step));
  }
  // The pointer serves only as a map key here, which is valid even when the source has gone.
  self->_fade_routines.erase(source);
  if (!life.expired() && destroyOnEnd) self->StopSound(source);
}

bool SoundsManager::IsFading(const engine::AudioSource* source) const {
  const auto found = _fade_routines.find(source);
  // An entry alone does not prove that a fade is active, so the routine itself is asked as well.
  return found != _fade_routines.end() && found->second.IsRunning();
}

// ---- music ---------------------------------------------------------------------

const SoundsList* SoundsManager::FindMusic(const std::string& name) const {
  for (const SoundsList& music : _settings->Musics)
    if (music.Name == name) return &music;
  return nullptr;
}

bool SoundsManager::PlayerHoldsMusic(const std::string& name) const {
  const engine::AudioSource* player = MusicSource();
  const SoundsList* music = FindMusic(name);
  if (player == nullptr || music == nullptr || !player->Clip()) return false;
  const auto& clips = music->AudioClips;
  // Any clip of the track counts, because PlayMusicNamed picks one at random. Whether the player
  // is actually playing does not matter.
  return std::find(clips.begin(), clips.end(), player->Clip()->Name()) != clips.end();
}

void SoundsManager::StartMusic(const std::string& name) {
  _last_music_played = name;
  // Stopping the previous start routine leaves at most one of them active.
  _musicStartRoutine.Stop();
  _musicStartRoutine = _routines->Start(MusicStartRoutine(this));
}

engine::Routine SoundsManager::MusicStartRoutine(SoundsManager* self) {
  // The name is read from the member when the routine runs, and that member is empty after a stop
  // or a fade.
  if (self->_last_music_played) self->PlayMusicNamed(*self->_last_music_played);
  co_await engine::Wait::Seconds(1);
}

void SoundsManager::PlayMusicNamed(const std::string& name) {
  const SoundsList* music = FindMusic(name);
  if (music == nullptr) {
    engine::log::Warning("SoundsManager: no music is called {0}", name);
    return;
  }
  if (music->AudioClips.empty() || !_clips) return;
  const std::string& clipName = PickUniform(music->AudioClips);
  std::shared_ptr<const engine::AudioClip> clip = _recipes->Has(clipName) ? _clips->Get(clipName) : nullptr;
  engine::AudioSource* player = MusicSource();
  if (!clip || player == nullptr) return;
  // The clip is set before the switch is tested, so that ChangeEnableMusic later recognises the
  // track through PlayerHoldsMusic and can play it directly.
  player->SetClip(clip);
  if (!IsOnMusic()) return;  // loaded, silent until music is switched on
  player->SetVolume(_settings->MusicDefaultVolume);
  player->GetNode().SetActive(true);
  player->SetEnabled(true);
  player->Play();
}

void SoundsManager::OnPlayMusic(const Events::Game_PlayMusic& event) {
  // Asking again for the current track does not restart it.
  if (_last_music_played == event.Name) return;
  // The name is recorded even while music is off, which lets ChangeEnableMusic start that track
  // when the switch is turned on.
  _last_music_played = event.Name;
  if (IsOnMusic()) StartMusic(event.Name);
}

void SoundsManager::OnStopMusic() {
  engine::AudioSource* player = MusicSource();
  if (player == nullptr) return;
  player->Stop();
  player->SetEnabled(false);
  // Forgetting the track lets a later request for the same name pass the equality test in
  // OnPlayMusic.
  _last_music_played.reset();
}

void SoundsManager::OnFadeMusic(const Events::Game_FadeMusic& event) {
  if (engine::AudioSource* player = MusicSource()) {
    // Music fades share the map with FadeSound, so a new fade on the player replaces one of either
    // kind.
    if (auto running = _fade_routines.find(player); running != _fade_routines.end()) running->second.Stop();
    _fade_routines[player] = _routines->Start(MusicFadeRoutine(this, event.FadeTime));
  }
  _last_music_played.reset();
}

engine::Routine SoundsManager::MusicFadeRoutine(SoundsManager* self, double fadeTime) {
  engine::AudioSource* player = self->MusicSource();
  if (player == nullptr) co_return;
  // FadeStep is a share of the full range from 0 to 1, not of this volume. From 0.5, a fade time
  // of 2 s therefore reaches silence after about 1 s.
  const float full = self->_settings->MusicDefaultVolume;
  player->SetVolume(full);
  while (self->MusicSource() != nullptr && player->Volume() > 0.f) {
    co_await engine::Wait::NextFrame();
    // The player may have been destroyed during the wait, so it is looked up again before use.
    if (self->MusicSource() == nullptr) break;
    player->SetVolume(player->Volume() - FadeStep(self->_time->DeltaTime(), fadeTime));
  }
  // The entry is removed before the player is tested, so it does not remain when the player has
  // gone.
  self->_fade_routines.erase(player);
  if (self->MusicSource() == nullptr) co_return;
  player->Stop();
  player->SetEnabled(false);
  // The volume is restored only after the stop, so the jump back from zero is not heard.
  player->SetVolume(full);
}

void SoundsManager::OnChangeMusic(const Events::ChangeMusicEvent& event) { ChangeEnableMusic(event.IsOn); }

void SoundsManager::ChangeEnableMusic(bool value) {
  (void)value;  // the switch is read from the settings
  engine::AudioSource* player = MusicSource();
  if (player == nullptr) return;
  if (!IsOnMusic()) {
    // The clip and the wanted track are both kept, so switching music on again has something to
    // play.
    player->Stop();
    player->SetEnabled(false);
    return;
  }
  // A track asked for while music was off starts now, not the one loaded before.
  if (_last_music_played && FindMusic(*_last_music_played) != nullptr && !PlayerHoldsMusic(*_last_music_played)) {
    StartMusic(*_last_music_played);
    return;
  }
  if (!player->Clip()) return;
  // Switching music on wins over a fade still running, and plays at the music volume.
  if (auto running = _fade_routines.find(player); running != _fade_routines.end()) {
    // A stopped fade does not get to its own erase, so its entry is removed here.
    running->second.Stop();
    _fade_routines.erase(running);
  }
  player->SetVolume(_settings->MusicDefaultVolume);
  player->GetNode().SetActive(true);
  player->SetEnabled(true);
  player->Play();
}

// ---- inspection ----------------------------------------------------------------

engine::Routine SoundsManager::WarmUpRoutine(SoundsManager* self, std::vector<std::string> clips) {
  for (const std::string& clip : clips) {
    // Waiting before each clip spreads the rendering, so start-up is not held up by all effects at
    // once.
    co_await engine::Wait::NextFrame();
    // The clip may have been loaded by a play since the list was made, so it is tested just before
    // rendering.
    if (!self->_clips->IsLoaded(clip)) self->_clips->Get(clip);
  }
}

const SoundsManager::AudioPool* SoundsManager::Pool(const std::string& clipName) const {
  const auto found = _audio_pool.find(clipName);
  return found == _audio_pool.end() ? nullptr : &found->second;
}

// The record may outlast its source, so a caller should test Exists before using it.
const PooledSource* SoundsManager::LoopSource(const std::string& clipName) const {
  const auto found = _loopAudioPool.find(clipName);
  return found == _loopAudioPool.end() ? nullptr : found->second.get();
}

std::vector<std::string> SoundsManager::LoadedClips() const {
  return _clips ? _clips->LoadedNames() : std::vector<std::string>{};
}

nlohmann::ordered_json SoundsManager::DumpState() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  state["IsOnSound"] = IsOnSound();
  state["IsOnMusic"] = IsOnMusic();
  state["Audio"] = _audio != nullptr && _audio->IsOpen();
  const engine::AudioSource* player = MusicSource();
  nlohmann::ordered_json music = nlohmann::ordered_json::object();
  // Name is the wanted track and Clip is what the player holds; the two can differ, for example
  // after a request made while music is off. A missing value is written as null.
  music["Name"] = _last_music_played ? nlohmann::ordered_json(*_last_music_played) : nlohmann::ordered_json();
  music["Clip"] =
      player != nullptr && player->Clip() ? nlohmann::ordered_json(player->Clip()->Name()) : nlohmann::ordered_json();
  music["Playing"] = player != nullptr && player->IsPlaying();
  music["Volume"] = engine::FloatAsWritten(player != nullptr ? player->Volume() : 0.f);
  state["Music"] = std::move(music);
  state["LoadedClips"] = LoadedClips();
  nlohmann::ordered_json playing = nlohmann::ordered_json::array();
  auto add = [&playing](const PooledSource& pooled) {
    // Idle sources are left out, so the list shows only what is sounding.
    if (!pooled.IsPlaying()) return;
    nlohmann::ordered_json voice = nlohmann::ordered_json::object();
    voice["Source"] = pooled.source->GetNode().Name();
    voice["Clip"] = pooled.source->Clip() ? pooled.source->Clip()->Name() : "";
    voice["Loop"] = pooled.source->Loop();
    voice["Positional"] = pooled.positional;
    voice["Volume"] = engine::FloatAsWritten(pooled.source->Volume());
    playing.push_back(std::move(voice));
  };
  for (const auto& [clip, pool] : _audio_pool)
    for (const auto& pooled : pool.Sources()) add(*pooled);
  // Extra sources belong to no pool, so they are added separately, after the pools in clip name
  // order.
  for (const auto& extra : _extraSources) add(*extra);
  state["Playing"] = std::move(playing);
  return state;
}

}  // namespace Tavrix::Sound
