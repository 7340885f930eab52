#pragma once
// The menu's map button: a click asks for the map carousel (its window kind
// is MapScrollHelper), which closes the menu as every open request for
// another window does, then plays "ClickButton".

#include "views/ui/base_open_window_button.h"

namespace Tavrix::UI {

class OpenMapButton final : public BaseOpenWindowButton {
 public:
  TypeKey Window() const override;
};

}  // namespace Tavrix::UI
