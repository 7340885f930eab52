/*
 * Checks the node tree from the outside: lookup by path, sibling order, reparenting, transform
 * composition, copying of subtrees and end of life. The tests build their nodes in a fresh
 * SceneRig and read the outcome back through node accessors, without running a frame except in the
 * lifetime test. Pointer and NotCopyable serve the copy test: the first can clone itself and holds
 * references that must be remapped, the second has no Clone of its own.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "scene_rig.h"

namespace engine::scene_test {
namespace {

// Keeps the order of the input, so the result can be compared with an expected sibling order.
std::vector<std::string> Names(const std::vector<Node*>& nodes) {
  std::vector<std::string> out;
  for (Node* n : nodes) out.push_back(n->Name());
  return out;
}

TEST(SceneNode, FindByPath) {
  SceneRig rig;
  Node& music = rig.scene.CreateNode("music");
  Node& ui = rig.scene.CreateNode("ui");
  Node& menu = ui.AddChild("menu");
  Node& close = menu.AddChild("close");
  ui.AddChild("menu");  // a second node of the same name: the first wins

  EXPECT_EQ(rig.scene.Find("/music"), &music);
  EXPECT_EQ(rig.scene.Find("music"), &music);
  // The second "menu" has no children, so a search that settled on it would miss close.
  EXPECT_EQ(rig.scene.Find("/ui/menu/close"), &close);
  EXPECT_EQ(ui.Find("menu/close"), &close);
  EXPECT_EQ(close.Find(".."), &menu);
  // An empty path names the node it is asked on. The scene itself is not a node, so the same path
  // gives null there.
  EXPECT_EQ(ui.Find(""), &ui);
  EXPECT_EQ(rig.scene.Find("/ui/nothing"), nullptr);
  EXPECT_EQ(rig.scene.Find("/close"), nullptr) << "paths start at a root";
  EXPECT_EQ(rig.scene.Find(""), nullptr);
  EXPECT_EQ(close.Path(), "/ui/menu/close");
}

TEST(SceneNode, SiblingOrder) {
  SceneRig rig;
  Node& parent = rig.scene.CreateNode("p");
  Node& a = parent.AddChild("a");
  Node& b = parent.AddChild("b");
  Node& c = parent.AddChild("c");
  c.SetAsFirstSibling();
  EXPECT_EQ(Names(parent.Children()), (std::vector<std::string>{"c", "a", "b"}));
  c.SetAsLastSibling();
  // The index counts places after the move: a, b, c becomes b, a, c, with a at index 1.
  a.SetSiblingIndex(1);
  EXPECT_EQ(Names(parent.Children()), (std::vector<std::string>{"b", "a", "c"}));
  // An index past the end is clamped to the last place, here 2 of three siblings; a negative one
  // is clamped to 0.
  b.SetSiblingIndex(99);
  EXPECT_EQ(Names(parent.Children()), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(b.SiblingIndex(), 2);
  a.SetSiblingIndex(-5);
  EXPECT_EQ(a.SiblingIndex(), 0);
}

TEST(SceneNode, ReparentingRefusesCyclesAndCanKeepWorldPlacement) {
  SceneRig rig;
  log::Capture capture;
  Node& a = rig.scene.CreateNode("a");
  Node& b = a.AddChild("b");
  // b is below a, so this move would cut both off from the roots in a closed loop. It has to leave
  // a where it was and log an error.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(capture.Count(log::Level::Error, "can't move"), 1u);
  a.SetParent(&a);
  EXPECT_EQ(a.Parent(), nullptr);

  Node& holder = rig.scene.CreateNode("holder");
  holder.SetLocalPosition({300, 400});
  holder.SetLocalRotation(90);
  holder.SetLocalScale({2, 2});
  b.SetLocalPosition({700, 900});
  PointF before = b.WorldPosition();
  // With true the node keeps its place in the world, so its local values must change to undo the
  // new parent. The holder turns by 90 degrees, and b can read a world rotation of 0 only if its
  // local rotation takes those 90 back.
  b.SetParent(&holder, true);
  EXPECT_EQ(b.Parent(), &holder);
  EXPECT_NEAR(b.WorldPosition().x, before.x, 1e-3);
  EXPECT_NEAR(b.WorldPosition().y, before.y, 1e-3);
  EXPECT_NEAR(b.WorldRotation(), 0, 1e-3);
  b.SetParent(nullptr);
  EXPECT_EQ(b.Parent(), nullptr);
  // A node without a parent becomes a root and goes to the end of the root list, behind "a" and
  // "holder".
  EXPECT_EQ(rig.scene.Roots().back(), &b);
}

TEST(SceneNode, WorldTransformComposesPositionRotationScale) {
  SceneRig rig;
  Node& parent = rig.scene.CreateNode("p");
  parent.SetLocalPosition({500, 500});
  parent.SetLocalRotation(90);  // counter-clockwise
  parent.SetLocalScale({2, 2});
  Node& child = parent.AddChild("c");
  child.SetLocalPosition({10, 0});
  // The child's offset is scaled, then rotated, then moved: (10, 0) doubles to (20, 0), turns to
  // (0, 20) and lands on (500, 520).
  EXPECT_NEAR(child.WorldPosition().x, 500, 1e-3);
  EXPECT_NEAR(child.WorldPosition().y, 520, 1e-3);
  EXPECT_NEAR(child.WorldRotation(), 90, 1e-3);
  // Setting a world position runs the same steps backwards. The offset from the parent is (-20,
  // 0), turning it back by 90 degrees gives (0, 20), and halving it gives (0, 10).
  child.SetWorldPosition({480, 500});
  EXPECT_NEAR(child.LocalPosition().x, 0, 1e-3);
  EXPECT_NEAR(child.LocalPosition().y, 10, 1e-3);
}

// A component that points at another node of its subtree.
class Pointer : public Component {
 public:
  Node* target = nullptr;
  Image* image = nullptr;
  // Uses new because the copy constructor is protected and out of reach for std::make_unique.
  std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Pointer(*this)); }
  // A fresh clone still holds the pointers of its original. This swaps them for their counterparts
  // in the copied subtree; a target outside that subtree comes back from the map unchanged.
  void RemapReferences(const CloneMap& map) override {
    target = map.Map(target);
    image = map.Map(image);
  }
  // Has to be spelled out: declaring the copy constructor removes the implicit default one, which
  // AddComponent<Pointer>() needs.
  Pointer() = default;

 protected:
  Pointer(const Pointer& o) : Component(o), target(o.target), image(o.image) {}
};

// Overrides no Clone, so Instantiate has to leave it out of the copy and log a warning.
class NotCopyable : public Component {};

TEST(SceneNode, InstantiateCopiesSubtreeWithComponentsAndRemapsReferences) {
  SceneRig rig;
  log::Capture capture;
  Node& cell = rig.scene.CreateNode("cell");
  cell.SetFixed({0.5f, 1}, {170, 160}, {0, -85});
  cell.SetLocalRotation(15);
  Node& icon = cell.AddChild("icon");
  Image& picture = icon.AddComponent<Image>("coin");
  picture.SetFillAmount(0.25f);
  Node& hidden = cell.AddChild("hidden");
  hidden.SetActive(false);
  hidden.AddComponent<TextLabel>("x");
  Pointer& ptr = cell.AddComponent<Pointer>();
  ptr.target = &icon;
  ptr.image = &picture;
  Node& outside = rig.scene.CreateNode("outside");
  // The second Pointer aims outside the copied subtree, so its target must survive the remapping
  // as it is. The node it aims at also becomes the parent of the copy, which must not count as
  // being inside.
  cell.AddComponent<Pointer>().target = &outside;
  cell.AddComponent<NotCopyable>();
  Button& button = cell.AddComponent<Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });

  Node& copy = rig.scene.Instantiate(cell, &outside);
  EXPECT_EQ(copy.Parent(), &outside);
  EXPECT_EQ(copy.Name(), "cell");
  EXPECT_EQ(copy.SizeDelta(), (PointF{170, 160}));
  EXPECT_EQ(copy.AnchoredPosition(), (PointF{0, -85}));
  EXPECT_EQ(copy.LocalRotation(), 15);
  Node* copy_icon = copy.Find("icon");
  ASSERT_NE(copy_icon, nullptr);
  // Without this check a lookup that returned the original icon would let the comparisons below
  // pass on the wrong node.
  ASSERT_NE(copy_icon, &icon);
  Image* copy_picture = copy_icon->GetComponent<Image>();
  ASSERT_NE(copy_picture, nullptr);
  EXPECT_EQ(copy_picture->Picture(), "coin");
  EXPECT_FLOAT_EQ(copy_picture->FillAmount(), 0.25f);
  EXPECT_FALSE(copy.Find("hidden")->ActiveSelf());
  EXPECT_EQ(copy.Find("hidden")->GetComponent<TextLabel>()->Text(), "x");

  auto pointers = copy.GetComponents<Pointer>();
  // The checks below rely on the components being returned in the order they were added: first the
  // inner reference, then the outer one.
  ASSERT_EQ(pointers.size(), 2u);
  EXPECT_EQ(pointers[0]->target, copy_icon) << "references inside the subtree point at the copies";
  EXPECT_EQ(pointers[0]->image, copy_picture);
  EXPECT_EQ(pointers[1]->target, &outside) << "references outside it stay";
  EXPECT_EQ(copy.GetComponent<NotCopyable>(), nullptr);
  EXPECT_EQ(capture.Count(log::Level::Warning, "can't be copied"), 1u);
  Button* copy_button = copy.GetComponent<Button>();
  ASSERT_NE(copy_button, nullptr);
  EXPECT_EQ(copy_button->ListenerCount(), 0u) << "run-time listeners are not copied";
  EXPECT_TRUE(copy_button->IsActiveAndEnabled());
}

TEST(SceneNode, InstantiateUnderItsOwnDescendant) {
  SceneRig rig;
  Node& a = rig.scene.CreateNode("a");
  Node& b = a.AddChild("b");
  b.AddChild("c");
  // The copy is attached inside the very subtree being copied. Walking the live children after
  // attaching it would meet the copy again, so the path /a/b/a/b must hold c but no further a.
  Node& copy = rig.scene.Instantiate(a, &b);
  EXPECT_EQ(copy.Parent(), &b);
  EXPECT_EQ(rig.scene.Find("/a/b/a/b/c") != nullptr, true);
  EXPECT_EQ(rig.scene.Find("/a/b/a/b/a"), nullptr) << "the copy holds the original subtree only";
  EXPECT_EQ(rig.scene.Roots().size(), 1u);
}

TEST(SceneNode, LifetimeExpiresOnlyAtEndOfFrame) {
  SceneRig rig;
  Node& n = rig.scene.CreateNode("n");
  // A weak pointer watches the node without keeping it alive.
  std::weak_ptr<const void> life = n.Lifetime();
  n.Destroy();
  EXPECT_TRUE(n.IsDestroying());
  EXPECT_FALSE(life.expired());
  // The frame ends with Scene::EndFrame, which lets go of nodes marked by Destroy. The reference n
  // must not be used after this.
  rig.driver.RunFrames(1);
  EXPECT_TRUE(life.expired());
}

}  // namespace
}  // namespace engine::scene_test
