#pragma once
// A key that stands for a button: pressing the key clicks the button exactly
// when a tap on the button would reach it at that moment (engine/scene/
// tap_aim.h), so a key never acts behind a window, a popup, a blocker or
// from another screen. Every close-looking button (Kit::MakeButton with
// ButtonLook::Close) takes Escape this way; other close controls add it:
//
//   close.AddComponent<Kit::KeyButton>("escape");
//
// Keys go topmost first (engine::InputDispatcher::DispatchKey), so Escape
// closes the topmost thing that has a close control, and does nothing when
// the topmost thing has none (it covers every control below it).

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/pointer_event.h"

namespace Tavrix::Scene::Kit {

class KeyButton final : public engine::Component, public engine::IKeyHandler {
 public:
  explicit KeyButton(std::string key) : _key(std::move(key)) {}
  // Takes the key's press (and its release) only when it clicked.
  bool OnKey(const engine::KeyEvent& key) override;
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<KeyButton>(_key); }

 private:
  std::string _key;
  bool _pressed = false;  // this key's press clicked; its release is ours too
};

}  // namespace Tavrix::Scene::Kit
