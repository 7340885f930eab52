// The tutorial's visuals on a real scene: which step overlay shows, what the
// tutorial buttons send, and how the finger moves in virtual time.
#include <gtest/gtest.h>

#include <vector>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/injectable.h"
#include "engine/anim/tween_runner.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "events/screen_events.h"
#include "views/tutor/tutor_button.h"
#include "views/tutor/tutor_controller.h"
#include "views/tutor/tutor_finger_anim.h"

namespace tutor_test {
namespace {

using Tavrix::Tutor::TutorButton;
using Tavrix::Tutor::TutorController;
using Tavrix::Tutor::TutorFingerAnim;
namespace Events = Tavrix::Events;

// Covers which step visual the controller shows, what a tutorial button sends, and the finger's
// path in virtual time. Show() and Hide() go through the event manager, as the game's own events
// do, and the tests read ShownSteps() right after. The driver advances time by 0.05 s and calls
// Frame(), so a position can be worked out from the number of frames run. FingerTest adds a finger
// to the same scene and clock.
class TutorVisualsTest : public ::testing::Test {
 protected:
  TutorVisualsTest() {
    container.Bind<Tavrix::EventManager>(events);
    // Set before a test builds any node, so that components created later can be given the bound
    // event manager.
    scene.SetInjector(Tavrix::MakeInjector<engine::Component>(container));
  }
  ~TutorVisualsTest() override { engine::TweenRunner::Main().KillAll(); }

  // A controller over `count` hidden step visuals.
  TutorController& MakeController(int count) {
    TutorController* controller = nullptr;
    scene.Build([&] {
      engine::Node& root = scene.CreateNode("tutorial");
      controller = &root.AddComponent<TutorController>();
      for (int i = 0; i < count; ++i) {
        engine::Node& step = root.AddChild("step_" + std::to_string(i));
        step.SetActive(false);
        controller->Steps.push_back(&step);
      }
    });
    driver.RunFrames(1);  // its first frame: subscribed
    return *controller;
  }
  void Show(int step) {
    Events::TutorStepVisualEvent show;
    show.Step = step;
    events.Send(show);
  }
  void Hide(int step) {
    Events::TutorStepHideEvent hide;
    hide.Step = step;
    events.Send(hide);
  }
  // The scene updates before the tweens, so a tween started by a component advances in that same
  // frame. EndFrame() comes last, after everything that may still use the nodes.
  void Frame() {
    scene.Update();
    scheduler.Update();
    engine::TweenRunner::Main().Update(time.DeltaTime());
    scene.EndFrame();
  }

  engine::log::Capture capture;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  Tavrix::Container container{time, scheduler};
  Tavrix::EventManager events;
  engine::Scene scene{time, scheduler};
  engine::FixedStepDriver driver{time, 0.05, [this] { Frame(); }};
};

TEST_F(TutorVisualsTest, EachStepShowsItsVisualAndHidesThePreviousOne) {
  auto& controller = MakeController(10);
  Show(0);
  EXPECT_EQ(controller.ShownSteps(), std::vector<int32_t>{0});
  Show(1);
  EXPECT_EQ(controller.ShownSteps(), std::vector<int32_t>{1});
  // Showing 5 hides 4 whatever else is shown.
  controller.Steps[4]->SetActive(true);
  Show(5);
  // Only the direct predecessor is hidden: step 5 hides 4, while 1 stays because no event named it
  // or its successor.
  EXPECT_EQ(controller.ShownSteps(), (std::vector<int32_t>{1, 5}));
  Hide(5);
  EXPECT_EQ(controller.ShownSteps(), std::vector<int32_t>{1});
  Hide(0);  // hides step 0, which is not shown
  EXPECT_EQ(controller.ShownSteps(), std::vector<int32_t>{1});
}

TEST_F(TutorVisualsTest, AStepBeyondTheListLogsAnEmptyErrorAndChangesNothing) {
  auto& controller = MakeController(3);
  Show(1);
  Show(3);
  Hide(7);
  EXPECT_EQ(controller.ShownSteps(), std::vector<int32_t>{1});
  // Three steps have indices 0 to 2, so 3 is the first one past the end. Show(3) and Hide(7) log
  // one error each, which makes two.
  EXPECT_EQ(capture.Count(engine::log::Level::Error, ""), 2u);
}

TEST_F(TutorVisualsTest, ADestroyedControllerNoLongerListens) {
  auto& controller = MakeController(2);
  controller.GetNode().Destroy();
  // Finishes the frame before the next event, so that a destroy put off to the end of the frame
  // has taken place.
  scene.EndFrame();
  Show(1);  // must not reach the destroyed component
  EXPECT_FALSE(events.HasEntry(Tavrix::TypeKey::Of<Events::TutorStepVisualEvent>()));
}

TEST_F(TutorVisualsTest, ATutorButtonSendsItsStep) {
  std::vector<int32_t> clicks;
  // The plus sign turns the lambda into a plain function pointer, which allows no captures; the
  // static pointer is how the handler reaches the local list.
  static std::vector<int32_t>* seen = nullptr;
  seen = &clicks;
  events.Subscribe<Events::TuturButtonClickEvent>(
      +[](const Events::TuturButtonClickEvent& e) { seen->push_back(e.Step); });
  engine::Button* button = nullptr;
  scene.Build([&] {
    engine::Node& node = scene.CreateNode("ok");
    button = &node.AddComponent<engine::Button>();
    // Must be added before the TutorButton, which replaces the listeners it finds; if this one
    // survived, the click would fail the test.
    button->AddListener([] { FAIL() << "the button's own listeners are replaced"; });
    node.AddComponent<TutorButton>(5);
  });
  button->Click();
  EXPECT_EQ(clicks, std::vector<int32_t>{5});
}

class FingerTest : public TutorVisualsTest {
 protected:
  // A finger on an inactive node, configured by `setup`.
  template <typename Setup>
  TutorFingerAnim& MakeFinger(Setup setup) {
    TutorFingerAnim* finger = nullptr;
    scene.Build([&] {
      engine::Node& node = scene.CreateNode("finger");
      // Activation starts the animation, so the node stays inactive until the positions and the
      // caller's setup are in place.
      node.SetActive(false);
      finger = &node.AddComponent<TutorFingerAnim>();
      finger->StartPos = {100, 200};
      finger->EndPos = {100, 100};
      setup(*finger, node);
    });
    return *finger;
  }
  static engine::PointF At(const TutorFingerAnim& finger) { return finger.GetNode().AnchoredPosition(); }
};

TEST_F(FingerTest, AClickLoopsDownInAQuarterOfASecondAndBackInAHalf) {
  // Frames of 0.05 s: the first frame of the loop is already 0.05 s into it.
  auto& finger = MakeFinger([](TutorFingerAnim&, engine::Node& node) { node.SetAnchoredPosition({0, 0}); });
  finger.GetNode().SetActive(true);
  driver.RunFrames(1);
  EXPECT_EQ(At(finger).x, 100) << "jumped to StartPos";
  EXPECT_GT(At(finger).y, 100);
  EXPECT_LT(At(finger).y, 200);
  // Seven frames make 0.35 s: 0.25 s down, then a rest at EndPos. The way back runs from 0.35 to
  // 0.85 s, so 0.6 s is its middle, y = 150.
  driver.RunFrames(6);  // 0.35 s
  EXPECT_NEAR(At(finger).y, 100, 0.01) << "at EndPos";
  driver.RunFrames(5);  // 0.6 s: half way back, linearly
  EXPECT_NEAR(At(finger).y, 150, 0.01);
  driver.RunFrames(5);  // 0.85 s: back at StartPos
  EXPECT_NEAR(At(finger).y, 200, 0.01);
  driver.RunFrames(2);  // 0.1 s into the next pass
  // An even descent would be at 160 after 0.1 of 0.25 s; being below 150 shows that it starts
  // fast.
  EXPECT_LT(At(finger).y, 150) << "and down again: it loops";
}

TEST_F(FingerTest, ReEnablingRestartsFromStartPosAndDisablingStops) {
  auto& finger = MakeFinger([](TutorFingerAnim&, engine::Node&) {});
  engine::Node& node = finger.GetNode();
  node.SetActive(true);
  // At 0.2 s the finger is still on its way down, so a loop left running would show up as movement
  // in the next six frames.
  driver.RunFrames(4);
  node.SetActive(false);
  EXPECT_EQ(finger.Sequence(), nullptr);
  const engine::PointF stopped = At(finger);
  driver.RunFrames(6);
  EXPECT_EQ(At(finger), stopped) << "a disabled finger does not move";

  node.SetAnchoredPosition({0, 0});
  node.SetActive(true);
  // A loop resumed from 0.2 s would now be at 0.55 s, on the way back at y = 140. Only a fresh
  // start is at 100.
  driver.RunFrames(7);
  EXPECT_EQ(At(finger).x, 100) << "from StartPos";
  EXPECT_NEAR(At(finger).y, 100, 0.01) << "at EndPos 0.35 s after it was enabled again";
}

TEST_F(FingerTest, ASwipeMovesOnceAcrossWhileTheTrailFills) {
  engine::Image* trail = nullptr;
  auto& finger = MakeFinger([&](TutorFingerAnim& f, engine::Node& node) {
    f.Type = TutorFingerAnim::TypeAnim::Swap;
    trail = &node.AddChild("trail").AddComponent<engine::Image>();
    trail->SetFillMethod(engine::FillMethod::Vertical);
    f.VisualScroll = trail;
  });
  finger.GetNode().SetAnchoredPosition({0, 0});
  finger.GetNode().SetActive(true);
  driver.RunFrames(1);
  EXPECT_EQ(At(finger).x, 100) << "jumped to StartPos";
  EXPECT_LT(trail->FillAmount(), 0.2f) << "from an empty trail";
  // One pass lasts 1.6 s. Half way, out-quart gives 1 - 0.5^4 = 0.9375, so the trail is above 0.9
  // and y is 200 - 93.75 = 106.25.
  driver.RunFrames(15);  // 0.8 s
  EXPECT_GT(trail->FillAmount(), 0.9f) << "out-quart: most of the way at half time";
  EXPECT_LT(At(finger).y, 110);
  driver.RunFrames(17);  // 1.65 s: 0.05 s into the next pass
  // 0.05 s into a pass is 1/32 of it, and the same curve gives about 0.12: a nearly empty trail
  // and y near 188.
  EXPECT_LT(trail->FillAmount(), 0.2f) << "a new pass starts from an empty trail";
  EXPECT_GT(At(finger).y, 180) << "and from StartPos";
}

TEST_F(FingerTest, WithoutAutoStartItNeverMovesAndAnUnknownTypeIsLogged) {
  auto& still = MakeFinger([](TutorFingerAnim& f, engine::Node& node) {
    f.AutoStart = false;
    // Away from StartPos, so even a single jump there would be noticed.
    node.SetAnchoredPosition({7, 7});
  });
  still.GetNode().SetActive(true);
  driver.RunSeconds(1);
  EXPECT_EQ(At(still), (engine::PointF{7, 7}));

  auto& odd = MakeFinger([](TutorFingerAnim& f, engine::Node&) { f.Type = static_cast<TutorFingerAnim::TypeAnim>(4); });
  odd.GetNode().SetActive(true);
  // No frame has run: the type is checked on activation, and an unknown one leaves no sequence
  // behind.
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "Type 4 isn't support"), 1u);
  EXPECT_EQ(odd.Sequence(), nullptr);
}

}  // namespace
}  // namespace tutor_test
