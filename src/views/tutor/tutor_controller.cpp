/*
 * Switches the step overlays on and off in answer to tutorial events. Inject binds the
 * subscriptions to the event manager and Start then subscribes, so Inject must come first. Both
 * handlers fetch their node through StepNode, which turns a bad index into a logged null.
 */
#include "views/tutor/tutor_controller.h"

#include <algorithm>

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "events/screen_events.h"

namespace Tavrix::Tutor {

TutorController::~TutorController() {
  if (_dump != nullptr) _dump->Unregister("TutorController");
}

void TutorController::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _dump = container.TryResolve<engine::StateDump>();
  // The callback captures this, which is why the destructor has to unregister the entry.
  if (_dump != nullptr) _dump->Register("TutorController", [this] { return DumpState(); });
}

void TutorController::Start() {
  _subs.Subscribe<Events::TutorStepVisualEvent>(this, &TutorController::OnStepVisual);
  _subs.Subscribe<Events::TutorStepHideEvent>(this, &TutorController::OnStepHide);
}

engine::Node* TutorController::StepNode(int32_t step) const {
  // The sign is tested before the cast, since a negative step would become a huge size_t. A null
  // element counts as missing.
  if (step < 0 || static_cast<size_t>(step) >= Steps.size() || Steps[static_cast<size_t>(step)] == nullptr) {
    engine::log::Error("");
    return nullptr;
  }
  return Steps[static_cast<size_t>(step)];
}

void TutorController::OnStepVisual(const Events::TutorStepVisualEvent& show) {
  // Both lookups first, so a step beyond the list changes nothing.
  engine::Node* shown = StepNode(show.Step);
  if (shown == nullptr) return;
  // Hiding comes before showing because for step 0 both are the same node. Only the direct
  // predecessor is hidden: showing step 5 hides 4 and leaves any other step as it was.
  if (engine::Node* previous = StepNode(std::max(0, show.Step - 1))) previous->SetActive(false);
  shown->SetActive(true);
}

void TutorController::OnStepHide(const Events::TutorStepHideEvent& hide) {
  if (engine::Node* node = StepNode(std::max(0, hide.Step))) node->SetActive(false);
}

std::vector<int32_t> TutorController::ShownSteps() const {
  std::vector<int32_t> shown;
  for (size_t i = 0; i < Steps.size(); ++i) {
    if (Steps[i] != nullptr && Steps[i]->ActiveInHierarchy()) shown.push_back(static_cast<int32_t>(i));
  }
  return shown;
}

nlohmann::ordered_json TutorController::DumpState() const {
  nlohmann::ordered_json state;
  state["Shown"] = ShownSteps();
  return state;
}

}  // namespace Tavrix::Tutor
