#pragma once
// Shows the tutorial's step visuals: element s of Steps is the overlay of
// step s. TutorStepVisualEvent(s) hides element max(0, s - 1) and shows
// element s; TutorStepHideEvent(s) hides element max(0, s). A step at or
// beyond the list logs an empty error line and changes nothing.
// Subscribes before its first frame; the subscriptions go with the component.
// Dump entry "TutorController": {"Shown": [indices of the visible steps]}.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class StateDump;
}  // namespace engine

namespace Tavrix {
namespace Events {
struct TutorStepVisualEvent;
struct TutorStepHideEvent;
}  // namespace Events
}  // namespace Tavrix

namespace Tavrix::Tutor {

class TutorController final : public engine::Component, public IInjectable {
 public:
  ~TutorController() override;

  // The visual of each step, set by the scene.
  std::vector<engine::Node*> Steps;

  void Inject(Container& container) override;

  // Indices of the step visuals shown now.
  std::vector<int32_t> ShownSteps() const;
  nlohmann::ordered_json DumpState() const;

 protected:
  void Start() override;

 private:
  void OnStepVisual(const Events::TutorStepVisualEvent& show);
  void OnStepHide(const Events::TutorStepHideEvent& hide);
  // The visual of `step`, or null (logged) when the list has no such element.
  engine::Node* StepNode(int32_t step) const;

  Subscriptions _subs;
  engine::StateDump* _dump = nullptr;
};

}  // namespace Tavrix::Tutor
