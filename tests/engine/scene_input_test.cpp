/*
 * Sends presses, moves and releases through the scene rig and checks which control reacts. A press
 * goes to the topmost target under the pointer; a release there counts as a click unless the
 * pointer has travelled past the drag threshold, in which case a scroll view or receiver may take
 * the drag. Buttons, toggles and pointer receivers are watched through counters and lists that
 * their listeners fill. The layout is given with y counted upwards and the pointer with y counted
 * downwards, so most tests convert through Px.
 */
#include <gtest/gtest.h>

#include "engine/scene/pointer_receiver.h"
#include "engine/scene/tap_aim.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_area.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "scene_rig.h"

namespace engine::scene_test {
namespace {

// The window matches the canvas (scale 1): a reference point (x, y) is the
// window pixel (x, 1920 - y).
PointF Px(float x, float y) { return {x, 1920 - y}; }

struct InputTest : ::testing::Test {
  SceneRig rig;
  // Both anchors sit on the parent's bottom-left corner, so centre is measured from there, or from
  // the canvas corner when parent is null and a root node is made.
  Node& Box(const char* name, Node* parent, PointF centre, SizeF size) {
    Node& n = parent ? parent->AddChild(name) : rig.scene.CreateNode(name);
    n.SetAnchors({0, 0}, {0, 0});
    n.SetSizeDelta({size.w, size.h});
    n.SetAnchoredPosition(centre);
    return n;
  }
  Button& MakeButton(const char* name, Node* parent, PointF centre, int& clicks) {
    Node& n = Box(name, parent, centre, {200, 100});
    n.AddComponent<Image>("button");
    Button& b = n.AddComponent<Button>();
    // The listener keeps a reference to the caller's counter, so the counter must outlive every
    // click on the button.
    b.AddListener([&clicks] { ++clicks; });
    return b;
  }
  void Tap(PointF p) {
    rig.Press(p);
    rig.Release(p);
  }
};

TEST_F(InputTest, TopmostTargetWins) {
  int first = 0, second = 0, child = 0;
  Button& a = MakeButton("a", nullptr, {500, 500}, first);
  MakeButton("b", nullptr, {550, 500}, second);      // overlaps a, drawn later
  // The corner of a is at (400, 450), so the child spans x 300 to 500 and y 400 to 500. The later
  // tap at (420, 460) therefore lies on both, while (560, 500) lies on a and b.
  MakeButton("child", &a.GetNode(), {0, 0}, child);  // a's child, at a's left edge
  Tap(Px(560, 500));
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  Tap(Px(420, 460));
  EXPECT_EQ(child, 1) << "children are above their parents";
  EXPECT_EQ(first, 0);

  // Inactive nodes, disabled buttons and images (which catch nothing unless
  // asked) are passed through.
  rig.scene.Find("/b")->SetActive(false);
  a.GetNode().Find("child")->GetComponent<Button>()->SetEnabled(false);
  EXPECT_FALSE(a.GetNode().Find("child")->GetComponent<Image>()->RaycastTarget());
  Tap(Px(560, 500));
  Tap(Px(420, 460));
  // With b inactive and the child's button disabled, both taps fall through to a. The child's
  // image still covers its point, but it is no raycast target and so does not swallow the tap.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(child, 1);
  EXPECT_EQ(rig.scene.Input().HitTest(Px(10, 10)), nullptr);
}

// `tap-node` taps only where a finger could: on the canvas, and where the
// topmost target is the node, inside it, or the control it belongs to.
TEST_F(InputTest, TapAimReachesOnlyWhatAFingerCan) {
  int clicks = 0;
  Button& spin = MakeButton("spin", nullptr, {500, 500}, clicks);
  Box("label", &spin.GetNode(), {100, 50}, {80, 40}).AddComponent<Image>("text");  // decorative
  MakeButton("low", nullptr, {500, -300}, clicks);                                   // below the canvas
  MakeButton("under", nullptr, {500, 1200}, clicks);
  // Created after "under", the cover lies above it. It spans y 900 to 1500 and so stays clear of
  // the spin button, which ends at 550.
  Box("cover", nullptr, {500, 1200}, {600, 600}).AddComponent<HitArea>();  // a popup's backdrop
  Box("bare", nullptr, {300, 1600}, {50, 50});                               // catches nothing
  rig.Frame();

  TapAim aim = AimTap(rig.scene, "spin");
  EXPECT_TRUE(aim.Reachable()) << aim.refusal;
  EXPECT_EQ(aim.point, (PointF{500, 1420})) << "script coordinates count from the top";
  aim = AimTap(rig.scene, "spin/label");
  EXPECT_TRUE(aim.Reachable()) << "a label on a button reaches its button: " << aim.refusal;

  // The y values are flipped: -300 becomes 1920 + 300 = 2220, beyond the canvas, and 1200 becomes
  // 720.
  const std::vector<std::pair<const char*, std::string>> refused{
      {"low", "/low at (500, 2220) is off the canvas"},
      {"under", "/under at (500, 720) is covered: a tap there reaches /cover"},
      {"bare", "/bare at (300, 320) is not tappable: a tap there reaches nothing"},
  };
  for (const auto& [path, refusal] : refused) {
    aim = AimTap(rig.scene, path);
    // A refused aim still carries its node, which tells it apart from a path that matches nothing,
    // where node is null.
    ASSERT_NE(aim.node, nullptr) << path;
    EXPECT_FALSE(aim.Reachable()) << path;
    EXPECT_EQ(aim.refusal, refusal);
  }
  EXPECT_EQ(AimTap(rig.scene, "nowhere").node, nullptr);
}

TEST_F(InputTest, ClickRequiresReleaseOnTheButtonWithoutDragging) {
  int clicks = 0;
  MakeButton("b", nullptr, {540, 960}, clicks);
  struct Case {
    const char* name;
    PointF release;
    bool via_move;
    int expected;
  };
  const Case cases[] = {
      {"tap", Px(540, 960), false, 1},
      {"small wobble", Px(545, 965), true, 1},
      {"moved past the threshold and back", Px(540, 960), true, 0},
      {"released off the button", Px(540, 1200), false, 0},
  };
  for (const auto& c : cases) {
    clicks = 0;
    rig.Press(Px(540, 960));
    if (c.via_move) {
      // The detour is chosen by the word "threshold" in the case name, so renaming that case
      // changes what it tests. It goes 40 px sideways and still ends on the button, so only the
      // drag can cancel the click.
      if (std::string(c.name).find("threshold") != std::string::npos) rig.Move(Px(580, 960));
      rig.Move(c.release);
    }
    rig.Release(c.release);
    EXPECT_EQ(clicks, c.expected) << c.name;
  }
}

TEST_F(InputTest, ButtonStateAndPictureSwap) {
  int clicks = 0;
  Button& b = MakeButton("b", nullptr, {540, 960}, clicks);
  Image& image = *b.GetNode().GetComponent<Image>();
  b.SetPressedPicture("button_down");
  b.SetDisabledPicture("button_off");
  rig.Press(Px(540, 960));
  EXPECT_TRUE(b.IsPressed());
  EXPECT_EQ(image.Picture(), "button_down");
  rig.Release(Px(540, 960));
  EXPECT_EQ(image.Picture(), "button");
  EXPECT_EQ(clicks, 1);

  b.SetInteractable(false);
  EXPECT_EQ(image.Picture(), "button_off");
  Tap(Px(540, 960));
  // Click called from code obeys the interactable flag just as a tap does.
  b.Click();
  EXPECT_EQ(clicks, 1);
  b.SetInteractable(true);
  EXPECT_EQ(image.Picture(), "button");

  ListenerId id = b.AddListener([&] { clicks += 10; });
  Tap(Px(540, 960));
  // The earlier click plus one tap reaching both listeners: 1 + 1 + 10. With the second listener
  // removed, the next tap adds only 1.
  EXPECT_EQ(clicks, 12);
  EXPECT_TRUE(b.RemoveListener(id));
  EXPECT_FALSE(b.RemoveListener(id));
  Tap(Px(540, 960));
  EXPECT_EQ(clicks, 13);
  b.RemoveAllListeners();
  Tap(Px(540, 960));
  EXPECT_EQ(clicks, 13);
}

TEST_F(InputTest, ButtonFindsAnImageAddedAfterIt) {
  Node& n = Box("b", nullptr, {540, 960}, {200, 100});
  Button& b = n.AddComponent<Button>();
  b.SetPressedPicture("down");
  // The button had no image when its pressed picture was set. It must find this one by the time of
  // the press, and remember "up" to restore it on release.
  Image& image = n.AddComponent<Image>("up");
  rig.Press(Px(540, 960));
  EXPECT_EQ(b.TargetImage(), &image);
  EXPECT_EQ(image.Picture(), "down");
  rig.Release(Px(540, 960));
  EXPECT_EQ(image.Picture(), "up");
}

TEST_F(InputTest, DragOnAButtonInsideAScrollViewScrolls) {
  Node& view = Box("view", nullptr, {540, 960}, {600, 400});
  view.AddComponent<Image>();
  view.SetClipChildren(true);
  ScrollView& scroll = view.AddComponent<ScrollView>();
  Node& content = view.AddChild("content");
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 1200});
  scroll.SetContent(&content);
  int clicks = 0;
  Button& b = MakeButton("item", &content, {300, -100}, clicks);
  // The item now hangs from the content's top-left corner, with its centre 100 below the top edge.
  // Anchored at the bottom it would lie outside the view, where clipping would keep the press from
  // reaching it.
  b.GetNode().SetAnchors({0, 1}, {0, 1});
  b.SetPressedPicture("down");
  scroll.SetNormalizedPosition(1);
  // Taken after the scroll position is set, because scrolling moves the item on screen.
  PointF on_item = b.GetNode().LocalToScreen({0, 0});

  rig.Press(on_item);
  EXPECT_TRUE(b.IsPressed());
  rig.Move({on_item.x, on_item.y - 60});  // up the screen: content moves up
  EXPECT_FALSE(b.IsPressed()) << "the drag took the press";
  EXPECT_TRUE(scroll.IsDragging());
  rig.Move({on_item.x, on_item.y - 100});
  rig.Release({on_item.x, on_item.y - 100});
  EXPECT_EQ(clicks, 0);
  // Content of 1200 in a view of 400 can travel 800. The whole 100 px since the press counts,
  // including the part used to pass the threshold, which gives 0.875.
  EXPECT_NEAR(scroll.NormalizedPosition(), 1 - 100.f / 800, 1e-4);
}

TEST_F(InputTest, ClippingHidesChildrenFromHits) {
  Node& clip = Box("clip", nullptr, {540, 960}, {200, 200});
  clip.SetClipChildren(true);
  int inside = 0, outside = 0;
  MakeButton("in", &clip, {100, 100}, inside);
  // The clip's corner is at (440, 860), so this button is centred on (540, 1260), well above the
  // clip's top edge at 1060. The same tap reaches it once clipping is off.
  MakeButton("out", &clip, {100, 400}, outside);  // entirely above the clip
  Tap(Px(540, 960));
  Tap(Px(540, 1260));
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(outside, 0);
  clip.SetClipChildren(false);
  Tap(Px(540, 1260));
  EXPECT_EQ(outside, 1);
}

TEST_F(InputTest, ToggleFlipsOnClick) {
  Node& n = Box("t", nullptr, {540, 960}, {100, 100});
  n.AddComponent<Image>();
  Node& check = n.AddChild("check");
  Toggle& toggle = n.AddComponent<Toggle>();
  toggle.SetCheckMark(&check);
  EXPECT_FALSE(check.ActiveSelf());
  std::vector<bool> values;
  toggle.OnValueChanged.Add([&](bool v) { values.push_back(v); });
  Tap(Px(540, 960));
  Tap(Px(540, 960));
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check.ActiveSelf());
  toggle.SetInteractable(false);
  Tap(Px(540, 960));
  EXPECT_TRUE(toggle.IsOn());
  // Neither the silent set nor the tap on the disabled toggle added a value.
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(InputTest, PointerReceiverReportsWindowPositions) {
  Node& n = Box("surface", nullptr, {540, 960}, {1080, 1920});
  n.AddComponent<HitArea>();
  PointerReceiver& r = n.AddComponent<PointerReceiver>();
  std::vector<std::pair<std::string, PointF>> got;
  // what is captured by value because it is a parameter of note and is gone once note returns; got
  // outlives the receiver's events and is held by reference.
  auto note = [&](const char* what) { return [&got, what](PointF p) { got.push_back({what, p}); }; };
  r.OnPointerDownEvent.Add(note("down"));
  r.OnPointerUpEvent.Add(note("up"));
  r.OnBeginDragEvent.Add(note("begin"));
  r.OnDragEvent.Add(note("drag"));
  r.OnEndDragEvent.Add(note("end"));
  rig.Press({100, 200});
  rig.Move({100, 205});  // under the threshold
  rig.Move({100, 260});
  rig.Release({100, 300});
  // Begin and drag both come from the move that crosses the threshold and carry its position, not
  // that of the press. The release sends up before end.
  std::vector<std::pair<std::string, PointF>> expected{
      {"down", {100, 200}}, {"begin", {100, 260}}, {"drag", {100, 260}}, {"up", {100, 300}}, {"end", {100, 300}}};
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, expected[i].first);
    EXPECT_EQ(got[i].second, expected[i].second) << got[i].first;
  }
  // A release without a press reaches no one.
  got.clear();
  rig.Release({100, 300});
  EXPECT_TRUE(got.empty());
}

TEST_F(InputTest, DestroyedPressTargetIsForgotten) {
  int clicks = 0;
  Button& b = MakeButton("b", nullptr, {540, 960}, clicks);
  rig.Press(Px(540, 960));
  b.GetNode().Destroy();
  // Destroy only makes a request; EndFrame carries it out, so the move and the release arrive when
  // the pressed button no longer exists.
  rig.scene.EndFrame();
  rig.Move(Px(600, 960));
  rig.Release(Px(540, 960));
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine::scene_test
