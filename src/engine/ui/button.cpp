/*
 * Turns pointer events and property changes into a picture on a target Image and into calls to
 * click listeners. Setters and press handlers change the stored state, then call Apply, which
 * alone picks the picture from that state. Clicks take a separate path through Click and leave the
 * picture as it is.
 */
#include "engine/ui/button.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/scene/scene_dump.h"

namespace engine {

namespace {

void AddButtonDumpField() { AddSceneDumpFieldOnce<Button>("Interactable", 30, [](const Button& b) { return b.Interactable(); }); }
// Also when the program loads: a widget made by another constructor (or a
// copy) does not pass through the one below.
const bool BUTTON_DUMP_FIELD = (AddButtonDumpField(), true);

}  // namespace

Button::Button() { AddButtonDumpField(); }

// The click listeners and the pressed state are left out, so a copy starts unpressed with no
// listeners.
Button::Button(const Button& other)
    : Component(other),
      IPointerDownHandler(),
      IPointerUpHandler(),
      IPointerClickHandler(),
      _interactable(other._interactable),
      _target(other._target),
      _normal_set(other._normal_set),
      _normal(other._normal),
      _pressed_picture(other._pressed_picture),
      _disabled_picture(other._disabled_picture) {}

std::unique_ptr<Component> Button::Clone() const { return std::unique_ptr<Component>(new Button(*this)); }

// Until this runs, a clone's target is still the image the original points to.
void Button::RemapReferences(const CloneMap& map) { _target = map.Map(_target); }

void Button::Awake() { Apply(); }

void Button::OnDisable() {
  // A press cut short by disabling must not still show when the button is enabled again.
  _pressed = false;
  Apply();
}

void Button::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (!interactable) _pressed = false;
  Apply();
}

void Button::SetTargetImage(Image* image) {
  _target = image;
  // Only the first target supplies the normal picture; a later target is given that same one.
  if (_target && !_normal_set) {
    _normal = _target->Picture();
    _normal_set = true;
  }
  Apply();
}

void Button::SetNormalPicture(std::string picture) {
  _normal = std::move(picture);
  _normal_set = true;
  Apply();
}
void Button::SetPressedPicture(std::string picture) {
  _pressed_picture = std::move(picture);
  Apply();
}
void Button::SetDisabledPicture(std::string picture) {
  _disabled_picture = std::move(picture);
  Apply();
}

void Button::Apply() {
  // The image may have been added after the button.
  if (!_target) _target = GetComponent<Image>();
  // Must come before any SetPicture below, or a pressed or disabled picture could be captured as
  // the normal one.
  if (_target && !_normal_set) {
    _normal = _target->Picture();
    _normal_set = true;
  }
  if (!_target || !_normal_set) return;
  // Disabled wins over pressed, and a state whose picture is empty falls through to the normal
  // one.
  if (!_interactable && !_disabled_picture.empty())
    _target->SetPicture(_disabled_picture);
  else if (_pressed && !_pressed_picture.empty())
    _target->SetPicture(_pressed_picture);
  else
    _target->SetPicture(_normal);
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!_interactable) return;
  _pressed = true;
  Apply();
}

void Button::OnPointerUp(const PointerEventData&) {
  _pressed = false;
  Apply();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
  if (!_interactable || !IsActiveAndEnabled()) return;
  _click.Invoke();
}

}  // namespace engine
