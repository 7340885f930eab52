#pragma once
// A button inside a tutorial step's visual: a press sends
// TuturButtonClickEvent with Step (the step whose visual holds it). When
// created it takes the Button of its node and replaces its click listeners.

#include <cstdint>

#include "core/injectable.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}  // namespace engine

namespace Tavrix {
class EventManager;
}  // namespace Tavrix

namespace Tavrix::Tutor {

class TutorButton final : public engine::Component, public IInjectable {
 public:
  explicit TutorButton(int32_t step = 0) : Step(step) {}

  int32_t Step;

  void Inject(Container& container) override;

 protected:
  void Awake() override;

 private:
  void OnClick();

  EventManager* _eventManager = nullptr;
  engine::Button* _button = nullptr;
};

}  // namespace Tavrix::Tutor
