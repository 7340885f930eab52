#pragma once
// A clickable widget. Clicks (press and release on it, without dragging) call
// the click listeners while the button is interactable. The target image (the
// Image on the button's node unless set) shows the pressed picture while
// pressed and the disabled picture while not interactable, when those are
// set; otherwise the normal picture (the target's picture when the button
// woke, or SetNormalPicture).

#include <string>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_event.h"

namespace engine {

class Image;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  // Adds the widget's field to the scene dump (see scene_dump.h).
  Button();

  ListenerId AddListener(std::function<void()> listener) { return _click.Add(std::move(listener)); }
  bool RemoveListener(ListenerId id) { return _click.Remove(id); }
  void RemoveAllListeners() { _click.RemoveAll(); }
  size_t ListenerCount() const { return _click.Count(); }

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  bool IsPressed() const { return _pressed; }
  // Calls the listeners as a click would (when interactable and active).
  void Click();

  Image* TargetImage() const { return _target; }
  void SetTargetImage(Image* image);
  void SetNormalPicture(std::string picture);
  void SetPressedPicture(std::string picture);
  void SetDisabledPicture(std::string picture);

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  // A button catches presses on its own rectangle (its images need not).
  bool IsRaycastTarget() const override { return true; }

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  Button(const Button& other);
  void Awake() override;
  void OnDisable() override;

 private:
  void Apply();

  Signal<> _click;
  bool _interactable = true;
  bool _pressed = false;
  Image* _target = nullptr;
  bool _normal_set = false;
  std::string _normal, _pressed_picture, _disabled_picture;
};

}  // namespace engine
