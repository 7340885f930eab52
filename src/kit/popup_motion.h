#pragma once
// Opening and closing motion of a popup or window: put it on the node that
// is shown and hidden (the popup's root, with its backdrop and panel as
// children). Whenever the node becomes active the whole popup fades in (the
// backdrop dims in with it) while its moving parts (the panel, by default
// every child but the backdrop) pop from a smaller scale with a slight
// overshoot; Hide() plays the reverse and only then deactivates the node.
// While it closes, a guard over the popup refuses every tap, so a second
// tap on its close control or on a button under it does nothing.
//
//   root.AddComponent<Kit::PopupMotion>();  // after the popup's children
//   Kit::ShowPopup(root);                   // instead of SetActive(true)
//   Kit::HidePopup(root);                   // instead of SetActive(false)

#include <memory>
#include <vector>

#include "engine/anim/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Tavrix::Scene::Kit {

class PopupMotion : public engine::Component {
 public:
  // Art direction: UI feedback takes 0.15 to 0.4 s.
  static constexpr double OPEN_SECONDS = 0.3;
  static constexpr double CLOSE_SECONDS = 0.22;
  static constexpr float OPEN_FROM_SCALE = 0.82f;
  static constexpr float CLOSE_TO_SCALE = 0.9f;

  // The parts that pop; empty: every child but the one named "backdrop".
  std::vector<engine::Node*> Moving;

  // Plays the opening from its start (run whenever the node becomes active).
  void Open();
  // Plays the closing and then deactivates the node; nothing when the node
  // is not active or already closing.
  void Hide();
  bool IsClosing() const { return _closing; }
  bool IsMoving() const;

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<PopupMotion>(); }

 protected:
  void OnEnable() override { Open(); }
  void OnDisable() override;

 private:
  std::vector<engine::Node*> Parts();
  void SetGuard(bool on);
  // Ends the running motion at its end state, without its callbacks.
  void Settle();

  engine::SequencePtr _seq;
  engine::Node* _guard = nullptr;
  std::weak_ptr<const void> _guardLife;
  bool _closing = false;
};

// Shows `node` (with its opening motion when it has a PopupMotion; a closing
// one turns back).
void ShowPopup(engine::Node& node);
// Hides `node`: with its closing motion when it has a PopupMotion, at once
// otherwise.
void HidePopup(engine::Node& node);
// Active and not closing: what a player sees as open.
bool IsPopupShown(const engine::Node& node);

}  // namespace Tavrix::Scene::Kit
