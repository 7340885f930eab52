/*
 * Supplies the map carousel's key as the window to request.
 */
#include "views/ui/open_map_button.h"

#include "map/map_view_keys.h"

namespace Tavrix::UI {

TypeKey OpenMapButton::Window() const { return MapScrollHelperKey(); }

}  // namespace Tavrix::UI
