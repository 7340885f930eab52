#pragma once
// An on/off switch: a click flips it (while interactable); value-changed
// listeners get the new value. The optional check mark node is shown exactly
// while the toggle is on.

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_event.h"

namespace engine {

class Toggle : public Component, public IPointerClickHandler {
 public:
  // Adds the widget's field to the scene dump (see scene_dump.h).
  Toggle();
  explicit Toggle(bool is_on) : _on_value(is_on) {}

  bool IsOn() const { return _on_value; }
  // Notifies the listeners when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  Signal<bool> OnValueChanged;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  Node* CheckMark() const { return _check; }
  void SetCheckMark(Node* check);

  void OnPointerClick(const PointerEventData& data) override;
  // A toggle catches presses on its own rectangle.
  bool IsRaycastTarget() const override { return true; }

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  Toggle(const Toggle& other)
      : Component(other),
        IPointerClickHandler(),
        _on_value(other._on_value),
        _interactable(other._interactable),
        _check(other._check) {}
  void Awake() override { ShowCheck(); }

 private:
  void ShowCheck();

  bool _on_value = false;
  bool _interactable = true;
  Node* _check = nullptr;
};

}  // namespace engine
