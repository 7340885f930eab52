/*
 * Registers one prefab per village layout and lists the pictures the village uses, part as fixed
 * names and part through sources that build their lists from the layouts and the map settings when
 * called.
 */
#include "views/map/map_levels.h"

#include <string>
#include <vector>

#include "core/container.h"
#include "engine/scene/node.h"
#include "views/map/map_level_helper.h"
#include "map/map_manager_settings.h"
#include "views/map/map_level_layouts.h"
#include "views/map/map_level_template.h"
#include "kit/picture_manifest.h"
#include "kit/prefab_registry.h"

namespace Tavrix::Scene {

void AddMapLevelTemplates(PrefabRegistry& templates) {
  for (const MapLevelLayout& layout : MapLevelLayouts()) {
    // The layout is held by reference, which works because MapLevelLayouts keeps its vector for
    // the whole run.
    templates.Register(LevelTemplateName(layout), [&layout](engine::Node& root, const PrefabArgs& args) {
      BuildMapLevel(root, layout);
      // Must follow BuildMapLevel, which adds the helper; a negative id leaves the helper's
      // default player 0.
      if (args.PlayerId >= 0) root.GetComponent<MapLevelHelper>()->SetPlayerId(args.PlayerId);
    });
  }
}

void AddVillagePictures(PictureManifest& pictures) {
  pictures.Add({"attack_target", "attack_shield_bubble", "raid_dig_spot", "raid_empty", "fx_upgrade",
                "popup_map_complete", "upgrade_row", "upgrade_row_focus", "upgrade_slot", "upgrade_max", "icon_star_empty",
                "button_build", "carousel_frame", "carousel_progress", "carousel_lock_tint"});
  pictures.AddSource([](const Container&) {
    std::vector<std::string> names;
    for (const MapLevelLayout& layout : MapLevelLayouts()) names.push_back("map_bg_" + layout.theme);
    return names;
  });
  pictures.AddSource([](const Container& container) {
    std::vector<std::string> names;
    const auto* settings = container.TryResolve<MapManagerSettings>();
    // Without registered settings this source adds no names; the fixed pictures and the
    // backgrounds are still listed.
    if (settings == nullptr) return names;
    names.push_back(settings->DestroyedSprite);
    for (const auto& entry : settings->Maps) {
      names.push_back(entry.GlobalMapSprite);
      for (const auto& building : entry.Map.Buildings) {
        for (const auto& upgrade : building.Upgrades) names.push_back(upgrade.Sprite);
      }
    }
    return names;
  });
}

}  // namespace Tavrix::Scene
