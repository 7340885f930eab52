#pragma once
// A background that covers the whole canvas even inside a parent fitted to
// the safe area (the header's strip behind the notch): its rectangle is the
// canvas, whatever its parent's rectangle, refreshed when enabled, before
// its first frame and on every size change. CustomZ has no meaning in a 2-D
// scene and is kept only as a setting.

#include "engine/scene/component.h"

namespace Tavrix::UI {

class BackIgnoreSafeArea final : public engine::Component {
 public:
  float CustomZ = 0;
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void Start() override { Apply(); }
  void OnSizeChanged() override { Apply(); }
};

}  // namespace Tavrix::UI
