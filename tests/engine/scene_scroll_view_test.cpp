/*
 * Checks how a ScrollView moves its content when it is set from code, dragged, flung, or turned
 * with the wheel. ScrollRig::Make must run first in a test, since it builds the nodes that the
 * other helpers use. Input goes through the scene's dispatcher, and virtual frames supply the time
 * that inertia needs. Results are read as a normalised position, where 1 is the top and 0 the end,
 * or as the distance between the bottom edges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "scene_rig.h"

namespace engine::scene_test {
namespace {

// A 600 x 400 viewport in the middle of a 1080 x 1920 window (scale 1) with
// a top-anchored content of the given height.
struct ScrollRig : ::testing::Test {
  SceneRig rig;
  Node* view = nullptr;
  Node* content = nullptr;
  ScrollView* scroll = nullptr;
  std::vector<float> changes;

  void Make(float content_height) {
    view = &rig.scene.CreateNode("view");
    view->SetFixed({0.5f, 0.5f}, {600, 400});
    view->SetClipChildren(true);
    view->AddComponent<Image>().SetRaycastTarget(true);
    scroll = &view->AddComponent<ScrollView>();
    content = &view->AddChild("content");
    // Anchored along the whole top edge, with a width delta of 0, the content is as wide as the
    // viewport and grows downwards from its top pivot.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, content_height});
    scroll->SetContent(content);
    // Added last, so the list starts with changes made after the setup.
    scroll->OnValueChanged.Add([this](float p) { changes.push_back(p); });
  }
  // Bottom of the content relative to the viewport's bottom, reference units.
  float ContentBottom() const { return content->LocalPosition().y - content->RectHeight() - view->Rect().y; }
  void Drag(float pixels_per_frame, int frames) {
    PointF p{540, 960};
    rig.Press(p);
    // One move per frame spreads the travel over time, which gives the view a speed to measure. At
    // 15 pixels a frame the finger makes 15 * 60 = 900 pixels a second.
    for (int i = 0; i < frames; ++i) {
      p.y -= pixels_per_frame;  // up the screen
      rig.Move(p);
      rig.driver.RunFrames(1);
    }
    rig.Release(p);
  }
};

TEST_F(ScrollRig, NormalisedPositionWithTallerContent) {
  Make(1200);
  struct Case {
    float set, read, bottom;
  };
  // The content overhangs by 1200 - 400 = 800, so its bottom lies 800 * position below the
  // viewport's: 0.5 gives -400. Values outside 0 to 1 are clamped, as 2 and -1 show.
  const Case cases[] = {{1, 1, -800}, {0, 0, 0}, {0.5f, 0.5f, -400}, {2, 1, -800}, {-1, 0, 0}};
  for (const auto& c : cases) {
    scroll->SetNormalizedPosition(c.set);
    EXPECT_NEAR(scroll->NormalizedPosition(), c.read, 1e-5) << c.set;
    EXPECT_NEAR(ContentBottom(), c.bottom, 1e-3) << c.set;
  }
  // Listeners get the clamped value, so setting 2 reports 1.
  EXPECT_EQ(changes, (std::vector<float>{1, 0, 0.5f, 1, 0}));
}

TEST_F(ScrollRig, ShorterContentStaysAtTheTop) {
  Make(300);
  scroll->SetNormalizedPosition(0);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 1);
  // Content of 300 in a view of 400 leaves a gap of 100 below it.
  EXPECT_NEAR(ContentBottom(), 100, 1e-3) << "top edge on the viewport's top";
  Drag(20, 5);
  EXPECT_NEAR(ContentBottom(), 100, 1e-3);
  rig.driver.RunFrames(30);
  EXPECT_NEAR(ContentBottom(), 100, 1e-3);
}

TEST_F(ScrollRig, FlingKeepsGoingAndDecelerates) {
  Make(1200);
  scroll->SetNormalizedPosition(1);
  Drag(15, 8);
  // Eight moves of 15 make 120 units out of the 800 the content can travel, so the position falls
  // from 1 to 0.85.
  EXPECT_NEAR(scroll->NormalizedPosition(), 1 - 120.f / 800, 1e-4) << "content followed the finger";
  float v0 = scroll->Velocity();
  ASSERT_GT(v0, 300);
  float p0 = scroll->NormalizedPosition();
  rig.driver.RunFrames(60);  // one second of virtual time
  EXPECT_LT(scroll->NormalizedPosition(), p0) << "inertia carries on upwards";
  EXPECT_NEAR(scroll->Velocity() / v0, 0.135f, 0.002f) << "decays by the rate per second";
  rig.driver.RunFrames(600);
  // Decay alone never reaches zero, it just gets smaller, so an exact 0 shows that the view cuts
  // off very low speeds.
  EXPECT_EQ(scroll->Velocity(), 0);
  float rest = scroll->NormalizedPosition();
  // Still above 0, so the fling ended through its decay and not by running into the end of the
  // content.
  EXPECT_GT(rest, 0);
  rig.driver.RunFrames(10);
  EXPECT_EQ(scroll->NormalizedPosition(), rest);
  // Travel after release is about v0 / ln(1 / rate).
  EXPECT_NEAR((p0 - rest) * 800, v0 / std::log(1 / 0.135f), 15);
}

TEST_F(ScrollRig, FlingStopsAtTheEnd) {
  Make(1200);
  scroll->SetNormalizedPosition(0.2f);
  // From 0.2 there are 0.2 * 800 = 160 units left, and four moves of 40 use them up. The speed
  // left at release has nowhere to go and must be dropped.
  Drag(40, 4);
  rig.driver.RunFrames(120);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 0);
  EXPECT_EQ(scroll->Velocity(), 0);
}

TEST_F(ScrollRig, WheelPressAndInteractable) {
  Make(1200);
  scroll->SetNormalizedPosition(0.5f);
  rig.Wheel({540, 960}, 1);
  // A notch moves the content by 60 units, which is 60 / 800 = 0.075 of the range.
  EXPECT_NEAR(scroll->NormalizedPosition(), 0.5f + 60.f / 800, 1e-5) << "a notch up shows more of the top";
  rig.Wheel({540, 100}, 1);  // outside the view
  EXPECT_NEAR(scroll->NormalizedPosition(), 0.5f + 60.f / 800, 1e-5);

  // A press stops a fling.
  Drag(15, 8);
  rig.Press({540, 960});
  rig.driver.RunFrames(1);
  // Read one frame after the press, as the reference for the ten frames that follow with the
  // finger held still.
  float held = scroll->NormalizedPosition();
  rig.driver.RunFrames(10);
  EXPECT_EQ(scroll->NormalizedPosition(), held);
  rig.Release({540, 960});

  // So does a press on a button of the list.
  Node& item = content->AddChild("item");
  item.SetAnchors({0, 1}, {1, 1});
  item.SetPivot({0.5f, 1});
  // Taller than the content, so the pressed point in the middle of the view lies on the item
  // wherever the list is scrolled to.
  item.SetSizeDelta({0, 2000});
  item.AddComponent<Image>();
  item.AddComponent<Button>();
  Drag(15, 8);
  rig.driver.RunFrames(1);
  // Makes sure the fling is still running; otherwise the zero after the press would prove nothing.
  ASSERT_NE(scroll->Velocity(), 0);
  rig.Press({540, 960});
  // No frame runs in between, so the press itself has to stop the fling, even though it lands on
  // the button.
  EXPECT_EQ(scroll->Velocity(), 0);
  rig.Release({540, 960});
  held = scroll->NormalizedPosition();

  // From here on neither the drag nor the wheel may move the content, and no inertia may be left
  // over from the attempt.
  scroll->SetInteractable(false);
  Drag(15, 8);
  rig.Wheel({540, 960}, -3);
  rig.driver.RunFrames(30);
  EXPECT_EQ(scroll->NormalizedPosition(), held);
}

}  // namespace
}  // namespace engine::scene_test
