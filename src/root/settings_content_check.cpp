/*
 * Looks up the names held by the wired settings in the places that must supply them: the prefab
 * registry, the English texts, the picture lookup and the sound recipes and files. The checks
 * append to one list owned by CheckSettingsContent, in the order maps, machine looks, sounds, and
 * carry on after a miss, so one run reports the problems together. The exception is thrown at the
 * end, once the list is complete. The settings and sound files must be bound beforehand; the texts
 * may be absent.
 */
#include "root/settings_content_check.h"

#include <fmt/format.h>

#include <vector>

#include "core/container.h"
#include "core/texts.h"
#include "kit/prefab_registry.h"
#include "map/map_manager_settings.h"
#include "root/game_settings_installer.h"
#include "slot/slot_config.h"
#include "sound/sound_files.h"
#include "sound/sound_recipes.h"
#include "sound/sounds_manager_settings.h"

namespace Tavrix {
namespace {

// Two checks are optional: null `texts` turns off the name checks, and an empty `pictureExists`
// turns off the picture check. Templates are checked either way. The indexes in the messages count
// from 0, so the second map is reported as "map 1".
void CheckMaps(const MapManagerSettings& settings, const std::function<bool(const std::string&)>& pictureExists,
               const Texts* texts, std::vector<std::string>& problems) {
  const Scene::PrefabRegistry& prefabs = Scene::PrefabRegistry::Global();
  // Map and building names are shown by the key "map.<name>" and
  // "building.<name>" of the texts' English table.
  const auto checkText = [&](const std::string& where, const std::string& key) {
    if (texts != nullptr && !texts->Has(key))
      problems.push_back(fmt::format("{0}: the text '{1}' is not in assets/texts/en.po", where, key));
  };
  for (size_t m = 0; m < settings.Maps.size(); ++m) {
    const Map& map = settings.Maps[m].Map;
    if (!prefabs.Has(map.LevelHelper)) {
      problems.push_back(
          fmt::format("map {0} '{1}': the level template '{2}' is not registered", m, map.Name, map.LevelHelper));
    }
    checkText(fmt::format("map {0} '{1}'", m, map.Name), "map." + map.Name);
    for (size_t b = 0; b < map.Buildings.size(); ++b) {
      const Map::Building& building = map.Buildings[b];
      checkText(fmt::format("map {0} '{1}', building {2} '{3}'", m, map.Name, b, building.Name),
                "building." + building.Name);
      for (const Map::Building::Upgrade& upgrade : building.Upgrades) {
        const std::string where = fmt::format("map {0} '{1}', building {2} '{3}', level {4}", m, map.Name, b,
                                              building.Name, upgrade.Level);
        // An upgrade may leave its template empty, and that is no problem. A map's LevelHelper has
        // no such exception: it is looked up even when empty.
        if (!upgrade.Template.empty() && !prefabs.Has(upgrade.Template)) {
          problems.push_back(fmt::format("{0}: the template '{1}' is not registered", where, upgrade.Template));
        }
        // The function itself is tested first, because calling an empty std::function throws
        // std::bad_function_call.
        if (pictureExists && !upgrade.Sprite.empty() && !pictureExists(upgrade.Sprite)) {
          problems.push_back(fmt::format("{0}: the picture '{1}' does not exist", where, upgrade.Sprite));
        }
      }
    }
  }
}

void CheckSounds(const Sound::SoundsManagerSettings& settings, const Sound::SoundFiles& files,
                 std::vector<std::string>& problems) {
  const Sound::SoundRecipes& recipes = Sound::SoundRecipes::Builtin();
  // The loop runs over addresses, which avoids copying the lists and lets the next line tell music
  // from sounds by comparing pointers.
  for (const auto* lists : {&settings.Musics, &settings.Sounds}) {
    const char* kind = lists == &settings.Musics ? "music" : "sound";
    for (const Sound::SoundsList& list : *lists) {
      for (const std::string& clip : list.AudioClips) {
        // Either source is enough, and files are searched when there is no recipe. A missing clip
        // named by two lists is reported twice, once under each list's name.
        if (!recipes.Has(clip) && files.Find(clip) == nullptr) {
          problems.push_back(fmt::format("the {0} '{1}' names the clip '{2}', which has no recipe and no file in "
                                         "assets/sounds/ ('{2}.wav' or '{2}.ogg')",
                                         kind, list.Name, clip));
        }
      }
    }
  }
}

}  // namespace

void CheckSettingsContent(const Container& container, const std::function<bool(const std::string&)>& pictureExists) {
  std::vector<std::string> problems;
  CheckMaps(container.Resolve<MapManagerSettings>(), pictureExists, container.TryResolve<Texts>(), problems);
  const Scene::PrefabRegistry& prefabs = Scene::PrefabRegistry::Global();
  const auto& looks = container.Resolve<Slot::SlotConfig>().SlotLevelsMap;
  for (size_t i = 0; i < looks.size(); ++i) {
    if (!prefabs.Has(looks[i])) {
      problems.push_back(fmt::format("the machine look {0} '{1}' of SlotLevelsMap is not registered", i, looks[i]));
    }
  }
  CheckSounds(container.Resolve<Sound::SoundsManagerSettings>(), container.Resolve<Sound::SoundFiles>(), problems);
  if (problems.empty()) return;
  // One problem reads "1 thing that does not exist", three read "3 things that do not exist".
  std::string text = fmt::format("the settings name {0} thing{1} that do{2} not exist:", problems.size(),
                                 problems.size() == 1 ? "" : "s", problems.size() == 1 ? "es" : "");
  for (const std::string& problem : problems) text += "\n  " + problem;
  throw SettingsException(text);
}

}  // namespace Tavrix
