#pragma once
// The side menu: slides in from the left (anchored x from -width to
// -0.1 x width over 0.75 s, out-back) and out again (0.35 s, the default
// easing); its close buttons show only while it is open or opening. Any
// screen change closes it, and so does any other window's open request. Its
// node stays active: it is only moved out of view. Escape taps its close
// button (Kit::KeyButton). Dump entry "MenuPanel": {"Open", "X", "Width"}.

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/anim/sequence.h"
#include "events/screen_events.h"
#include "views/ui/base_window.h"

namespace engine {
class Button;
class StateDump;
}  // namespace engine

namespace Tavrix::UI {

class MenuPanel final : public BaseWindow<MenuPanel> {
 public:
  ~MenuPanel() override;

  // Set by the scene.
  std::vector<engine::Button*> CloseButtons;

  void Inject(Container& container) override;
  void Open() override;
  void Close() override;
  bool IsOpen() const { return _open; }
  nlohmann::ordered_json DumpState() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnScreenChange(const Events::ChangeScreenEvent&) { Close(); }
  void ShowCloseButtons(bool show);
  float Width() const;

  Subscriptions _screenSubs;
  engine::SequencePtr _seq;
  engine::StateDump* _dump = nullptr;
  bool _open = false;
};

}  // namespace Tavrix::UI
