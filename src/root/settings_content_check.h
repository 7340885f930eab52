#pragma once
// What the settings name must exist. The game program checks it once the
// managers are wired (tests that wire the root over made-up settings do not),
// so that a designer's slip stops start-up with a line naming where it is
// instead of an invisible building or a silent sound at run time:
//   - every map's level template and every upgrade's template is registered
//     (the prefab registry);
//   - every machine look of SlotLevelsMap is registered;
//   - every clip of the sound and music lists has a recipe or a file in
//     assets/sounds/;
//   - every building picture exists, when `pictureExists` is given;
//   - every map's and building's name has its text ("map.<name>",
//     "building.<name>") in the English table, when texts are bound.
// Throws SettingsException with one line per missing thing.

#include <functional>
#include <string>

namespace Tavrix {

class Container;

void CheckSettingsContent(const Container& container, const std::function<bool(const std::string&)>& pictureExists);

}  // namespace Tavrix
