#include "engine/ui/toggle.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_dump.h"

namespace engine {

namespace {

void AddToggleDumpField() { AddSceneDumpFieldOnce<Toggle>("Interactable", 31, [](const Toggle& t) { return t.Interactable(); }); }
// Also when the program loads: a widget made by another constructor (or a
// copy) does not pass through the one below.
const bool TOGGLE_DUMP_FIELD = (AddToggleDumpField(), true);

}  // namespace

Toggle::Toggle() { AddToggleDumpField(); }

std::unique_ptr<Component> Toggle::Clone() const { return std::unique_ptr<Component>(new Toggle(*this)); }

void Toggle::RemapReferences(const CloneMap& map) { _check = map.Map(_check); }

void Toggle::SetIsOn(bool on) {
  if (on == _on_value) return;
  _on_value = on;
  ShowCheck();
  OnValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _on_value = on;
  ShowCheck();
}

void Toggle::SetCheckMark(Node* check) {
  _check = check;
  ShowCheck();
}

void Toggle::ShowCheck() {
  if (_check) _check->SetActive(_on_value);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!_interactable || !IsActiveAndEnabled()) return;
  SetIsOn(!_on_value);
}

}  // namespace engine
