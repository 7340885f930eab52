// The tutorial's overlays as the game builds them: one per step, shown by
// the tutorial's events, and nothing in them catches a tap except the three
// "Got it" buttons, so taps reach the controls the overlays point at.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/ui/button.h"
#include "events/ad_events.h"
#include "events/map_events.h"
#include "events/screen_events.h"
#include "kit/layers.h"
#include "scene/layer_roots.h"
#include "views/tutor/tutor_overlay.h"
#include "support/view_rig.h"
#include "views/tutor/tutor_controller.h"

namespace tutor_test {
namespace {

namespace Events = Tavrix::Events;

void CollectTapTargets(const engine::Node& node, std::set<std::string>& names) {
  for (const auto& component : node.Components()) {
    if (component->IsRaycastTarget()) names.insert(node.Name());
  }
  for (const engine::Node* child : node.Children()) CollectTapTargets(*child, names);
}

class TutorOverlayTest : public ::testing::Test {
 protected:
  TutorOverlayTest() {
    game.scene->Build([&] {
      Tavrix::Scene::BuildLayers(*game.scene);
      Tavrix::Scene::BuildTutorOverlay(*game.scene);
    });
    game.Start();
    controller = game.scene->FindComponent<Tavrix::Tutor::TutorController>();
  }

  engine::MemoryKeyValueStore store;
  test_support::ViewGame game{store};
  Tavrix::Tutor::TutorController* controller = nullptr;
};

TEST_F(TutorOverlayTest, TenStepsAndOnlyTheirButtonsCatchTaps) {
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->Steps.size(), 10u);
  std::set<std::string> targets;
  CollectTapTargets(Tavrix::Scene::LayerNode(*game.scene, Tavrix::Scene::Layer::Tutorial), targets);
  EXPECT_EQ(targets, (std::set<std::string>{"tutor_button_2", "tutor_button_5", "tutor_button_8"}));
}

TEST_F(TutorOverlayTest, StepsShowOnTheTutorialsEventsAndAButtonReportsItsStep) {
  game.Send(Events::PrivacyAcceptEvent{});  // the fake wrapper asked for consent: now the tutorial starts
  game.Frames(1);
  EXPECT_EQ(controller->ShownSteps(), std::vector<int32_t>{0});
  game.Send(Tavrix::Events::OpenUpgradePopupEvent{});  // step 1
  EXPECT_EQ(controller->ShownSteps(), std::vector<int32_t>{1});
  Events::TutorStepVisualEvent show;
  show.Step = 2;
  game.Send(show);
  ASSERT_EQ(controller->ShownSteps(), std::vector<int32_t>{2});
  std::vector<int32_t> clicks;
  static std::vector<int32_t>* seen = nullptr;
  seen = &clicks;
  game.Events().Subscribe<Events::TuturButtonClickEvent>(
      +[](const Events::TuturButtonClickEvent& e) { seen->push_back(e.Step); });
  engine::Node* button = controller->Steps[2]->Find("bubble/tutor_button_2");
  ASSERT_NE(button, nullptr);
  game.Frames(1);
  button->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(clicks, std::vector<int32_t>{2});
}

}  // namespace
}  // namespace tutor_test
