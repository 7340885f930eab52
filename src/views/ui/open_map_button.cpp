#include "views/ui/open_map_button.h"

#include "views/map/map_scroll_helper.h"

namespace Tavrix::UI {

TypeKey OpenMapButton::Window() const { return TypeKey::Of<MapScrollHelper>(); }

}  // namespace Tavrix::UI
