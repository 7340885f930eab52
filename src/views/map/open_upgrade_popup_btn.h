#pragma once
// The build button of the map screen: a click asks for the upgrade popup
// (DoOpenUpgradePopup) and does nothing else; the popup decides whether it
// may open and plays the sounds.

#include "kit/base_btn_click_helper.h"

namespace Tavrix {

class OpenUpgradePopupBtn : public Sound::baseBtnClickHelper {
 protected:
  void _on_click() override;
};

}  // namespace Tavrix
