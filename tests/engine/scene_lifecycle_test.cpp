/*
 * Records the lifecycle hooks of Probe components in a shared log and compares their exact order.
 * Adding a component to an active node injects, wakes and enables it at once, while Start waits
 * for the next frame and precedes the updates of that frame. Destroy is a request that is carried
 * out at the end of the frame, with children going before their parents. The tests empty the log
 * after setup, then change the scene or run frames and compare what was added. Inactive nodes,
 * prefabs, routines, layout changes and throwing hooks are checked against the same rules.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "scene_rig.h"

namespace engine::scene_test {
namespace {

using Log = std::vector<std::string>;

struct LifecycleTest : ::testing::Test {
  Log log;  // outlives the scene, whose destruction still notes hooks
  SceneRig rig;
  // Returns the entries and leaves the log empty, so each comparison covers only what happened
  // since the one before.
  Log Take() { return std::exchange(log, {}); }
};

TEST_F(LifecycleTest, HooksRunInOrderFromInjectionToDestroy) {
  // The injector notes its own call, which shows that it runs before the component's OnInject
  // hook.
  rig.scene.SetInjector([this](Component& c) {
    if (auto* p = dynamic_cast<Probe*>(&c)) log.push_back(p->Tag() + ".Inject");
  });
  Node& node = rig.scene.CreateNode("n");
  Probe& probe = node.AddComponent<Probe>(log, "a");
  EXPECT_EQ(Take(), (Log{"a.Inject", "a.OnInject", "a.Awake", "a.OnEnable"}));
  EXPECT_TRUE(probe.IsActiveAndEnabled());

  rig.driver.RunFrames(1);
  EXPECT_EQ(Take(), (Log{"a.Start", "a.Update"}));
  rig.driver.RunFrames(2);
  EXPECT_EQ(Take(), (Log{"a.Update", "a.Update"}));

  // These handles let the test see that component and node are really freed, without touching the
  // references, which dangle after EndFrame.
  auto life = probe.Lifetime();
  auto node_life = node.Lifetime();
  node.Destroy();
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  EXPECT_EQ(rig.scene.Find("/n"), &node);
  rig.scene.EndFrame();
  EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_TRUE(life.expired());
  EXPECT_TRUE(node_life.expired());
  EXPECT_EQ(rig.scene.Find("/n"), nullptr);
}

TEST_F(LifecycleTest, ComponentOnInactiveNodeWaitsForActivation) {
  Node& node = rig.scene.CreateNode("n");
  node.SetActive(false);
  node.AddComponent<Probe>(log, "a");
  // Injection does not wait for activation; only Awake and the hooks after it do.
  EXPECT_EQ(Take(), (Log{"a.OnInject"}));
  rig.driver.RunFrames(2);
  EXPECT_TRUE(Take().empty()) << "no Start or Update while inactive";

  node.SetActive(true);
  EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable"}));
  rig.driver.RunFrames(1);
  EXPECT_EQ(Take(), (Log{"a.Start", "a.Update"}));
  node.SetActive(false);
  node.SetActive(true);
  EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnEnable"})) << "Awake and Start run once";
  rig.driver.RunFrames(1);
  EXPECT_EQ(Take(), (Log{"a.Update"}));
}

TEST_F(LifecycleTest, ActivationPropagatesParentsFirstAndRespectsOwnFlags) {
  Node& root = rig.scene.CreateNode("root");
  Node& child = root.AddChild("child");
  Node& off = root.AddChild("off");
  Node& grandchild = child.AddChild("grandchild");
  root.AddComponent<Probe>(log, "root");
  child.AddComponent<Probe>(log, "child");
  grandchild.AddComponent<Probe>(log, "grand");
  // Switched off before its probe is added, so that probe is not awake yet. It stays silent while
  // root is toggled and gets its Awake only when off is activated below.
  off.SetActive(false);
  off.AddComponent<Probe>(log, "off");
  Take();

  root.SetActive(false);
  EXPECT_EQ(Take(), (Log{"root.OnDisable", "child.OnDisable", "grand.OnDisable"}));
  EXPECT_FALSE(grandchild.ActiveInHierarchy());
  EXPECT_TRUE(grandchild.ActiveSelf());
  root.SetActive(true);
  EXPECT_EQ(Take(), (Log{"root.OnEnable", "child.OnEnable", "grand.OnEnable"}));

  // Moving a node under an inactive parent disables it.
  grandchild.SetParent(&off);
  EXPECT_EQ(Take(), (Log{"grand.OnDisable"}));
  off.SetActive(true);
  // The grandchild woke long ago, so activation gives it OnEnable alone, after the hooks of its
  // new parent.
  EXPECT_EQ(Take(), (Log{"off.Awake", "off.OnEnable", "grand.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentDoesNotStartUntilEnabled) {
  Node& node = rig.scene.CreateNode("n");
  Probe& probe = node.AddComponent<Probe>(log, "a");
  probe.SetEnabled(false);
  // AddComponent had already woken and enabled the probe, so disabling it holds back only Start
  // and Update.
  EXPECT_EQ(Take(), (Log{"a.OnInject", "a.Awake", "a.OnEnable", "a.OnDisable"}));
  rig.driver.RunFrames(2);
  EXPECT_TRUE(Take().empty());
  probe.SetEnabled(true);
  rig.driver.RunFrames(1);
  EXPECT_EQ(Take(), (Log{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame) {
  Node& node = rig.scene.CreateNode("n");
  Probe& spawner = node.AddComponent<Probe>(log, "spawner");
  bool spawned = false;
  spawner.on_update = [&](Probe&) {
    // The hook runs in both frames; the flag keeps it from spawning a second node.
    if (spawned) return;
    spawned = true;
    rig.scene.CreateNode("late").AddComponent<Probe>(log, "late");
  };
  Take();
  rig.driver.RunFrames(1);
  EXPECT_EQ(Take(), (Log{"spawner.Start", "spawner.Update", "late.OnInject", "late.Awake", "late.OnEnable"}));
  rig.driver.RunFrames(1);
  // Pending Start calls run before the first Update of a frame, so late starts ahead of the
  // spawner's update although it updates after it.
  EXPECT_EQ(Take(), (Log{"late.Start", "spawner.Update", "late.Update"}));
}

TEST_F(LifecycleTest, DestroyRunsChildrenFirstAndOnlyAwakeComponentsGetOnDestroy) {
  Node& root = rig.scene.CreateNode("root");
  Node& a = root.AddChild("a");
  Node& b = root.AddChild("b");
  Node& a1 = a.AddChild("a1");
  root.AddComponent<Probe>(log, "root");
  a.AddComponent<Probe>(log, "a");
  a1.AddComponent<Probe>(log, "a1");
  b.SetActive(false);
  b.AddComponent<Probe>(log, "b");  // never woke
  Take();
  a1.Destroy();  // also requested on its own: destroyed once
  root.Destroy();
  rig.scene.EndFrame();
  EXPECT_EQ(Take(),
            (Log{"a1.OnDisable", "a1.OnDestroy", "a.OnDisable", "a.OnDestroy", "root.OnDisable", "root.OnDestroy"}));
  // The node b is gone as well, though its probe left no trace: it never woke, so it gets neither
  // OnDisable nor OnDestroy.
  EXPECT_TRUE(rig.scene.Roots().empty());
}

TEST_F(LifecycleTest, DestroyHooksMayDestroyMore) {
  Node& first = rig.scene.CreateNode("first");
  Node& second = rig.scene.CreateNode("second");
  Probe& p = first.AddComponent<Probe>(log, "first");
  second.AddComponent<Probe>(log, "second");
  // The request arrives while EndFrame is already destroying things and must be served by that
  // same call, since no other one follows.
  p.on_destroy = [&](Probe&) { second.Destroy(); };
  Take();
  first.Destroy();
  rig.scene.EndFrame();
  EXPECT_EQ(Take(), (Log{"first.OnDisable", "first.OnDestroy", "second.OnDisable", "second.OnDestroy"}));
  EXPECT_TRUE(rig.scene.Roots().empty());
}

TEST_F(LifecycleTest, DestroyRequestsForThingsAlreadyGoingAreHarmless) {
  Node& root = rig.scene.CreateNode("root");
  Node& b = root.AddChild("b");
  Node& a = root.AddChild("a");  // destroyed before b: last child first
  Probe& pa = a.AddComponent<Probe>(log, "a");
  Probe& pb = b.AddComponent<Probe>(log, "b");
  Probe& pb2 = b.AddComponent<Probe>(log, "b2");
  // Both targets are already due to go with root, so these requests must not run their hooks a
  // second time.
  pa.on_destroy = [&](Probe&) {
    b.Destroy();
    pb2.Destroy();
  };
  // Adds a live child to a root that is being torn down. It wakes at once, and must still be
  // disabled and destroyed rather than left behind.
  pb.on_destroy = [&](Probe&) { root.AddChild("late").AddComponent<Probe>(log, "late"); };
  Take();
  root.Destroy();
  rig.scene.EndFrame();
  // A second pass would show whether a leftover request still pointed at something already
  // destroyed.
  rig.scene.EndFrame();
  EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "late.OnInject", "late.Awake",
                         "late.OnEnable", "b2.OnDisable", "b2.OnDestroy", "late.OnDisable", "late.OnDestroy"}));
  EXPECT_TRUE(rig.scene.Roots().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheNode) {
  Node& node = rig.scene.CreateNode("n");
  Probe& a = node.AddComponent<Probe>(log, "a");
  node.AddComponent<Probe>(log, "b");
  Take();
  a.Destroy();
  rig.driver.RunFrames(1);
  // The request was made before the frame, yet a still starts and updates in it, as removal comes
  // after the updates.
  EXPECT_EQ(Take(), (Log{"a.Start", "b.Start", "a.Update", "b.Update", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(node.GetComponents<Probe>().size(), 1u);
  rig.driver.RunFrames(1);
  EXPECT_EQ(Take(), (Log{"b.Update"}));
}

TEST_F(LifecycleTest, PrefabComponentsAreAllInjectedBeforeAnyAwake) {
  rig.scene.SetInjector([this](Component& c) {
    if (auto* p = dynamic_cast<Probe*>(&c)) log.push_back(p->Tag() + ".Inject");
  });
  Node* seen_child = nullptr;
  Node& made = rig.scene.Instantiate(
      [&](Node& root) {
        Probe& top = root.AddComponent<Probe>(log, "top");
        // Awake sees the whole subtree.
        top.on_awake = [&](Probe& self) { seen_child = self.GetNode().Find("child"); };
        root.AddChild("child").AddComponent<Probe>(log, "child");
      },
      nullptr, "prefab");
  EXPECT_EQ(Take(), (Log{"top.Inject", "top.OnInject", "child.Inject", "child.OnInject", "top.Awake", "top.OnEnable",
                         "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(made.Name(), "prefab");
  EXPECT_NE(seen_child, nullptr);
}

// Counts once inside Start and once more for each frame, so three frames give 4. The counter is
// held by reference and must outlive the routine, which does not end by itself.
Routine Tick(int& count) {
  for (;;) {
    ++count;
    co_await Wait::NextFrame();
  }
}

TEST_F(LifecycleTest, RoutinesOfAComponentStopWhenItIsDestroyed) {
  Node& node = rig.scene.CreateNode("n");
  Probe& p = node.AddComponent<Probe>(log, "a");
  int count = 0;
  RoutineHandle handle = p.StartRoutine(Tick(count));
  rig.driver.RunFrames(3);
  EXPECT_EQ(count, 4);
  node.Destroy();
  rig.driver.RunFrames(1);
  EXPECT_FALSE(handle.IsRunning());
  // Read after the frame that destroyed the node, so it does not matter whether the routine still
  // ran in that frame; what counts is that the number then stays put.
  int at_destroy = count;
  rig.driver.RunFrames(3);
  EXPECT_EQ(count, at_destroy);
  EXPECT_EQ(rig.scheduler.LiveCount(), 0u);
}

TEST_F(LifecycleTest, SceneDestructionRunsDestroyHooks) {
  // Declared outside the block because the hooks write to it while the local scene is being
  // destroyed.
  Log outer;
  {
    SceneRig local;
    Node& n = local.scene.CreateNode("n");
    n.AddChild("c").AddComponent<Probe>(outer, "c");
    n.AddComponent<Probe>(outer, "n");
    // Drops the entries from setup, leaving only those of the destruction.
    outer.clear();
  }
  EXPECT_EQ(outer, (Log{"c.OnDisable", "c.OnDestroy", "n.OnDisable", "n.OnDestroy"}));
}

TEST_F(LifecycleTest, SizeChangesReachAwakeComponentsInLayout) {
  Node& node = rig.scene.CreateNode("n");
  node.AddComponent<Probe>(log, "a");
  rig.driver.RunFrames(1);
  Take();
  // 720 x 1280 has the same proportions as the canvas, so only the scale changes, and that alone
  // is enough to send the hook.
  rig.scene.GetCanvas().SetWindowSize({720, 1280});
  rig.scene.Layout();
  EXPECT_EQ(Take(), (Log{"a.OnSizeChanged"}));
  rig.scene.Layout();
  EXPECT_TRUE(Take().empty()) << "only once per change";
  rig.scene.GetCanvas().SetSafeTop(40);
  rig.driver.RunFrames(1);
  // Here the frame does the layout itself, ahead of the updates, and a new safe inset counts as a
  // size change too.
  EXPECT_EQ(Take(), (Log{"a.OnSizeChanged", "a.Update"}));
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  log::Capture capture;
  Node& node = rig.scene.CreateNode("n");
  Probe& bad = node.AddComponent<Probe>(log, "bad");
  bad.on_update = [](Probe&) { throw std::runtime_error("broken view"); };
  node.AddComponent<Probe>(log, "good");
  Take();
  rig.driver.RunFrames(2);
  // The probe notes its Update before the callback throws, so "bad" appears in both frames: a
  // failing component is neither disabled nor skipped afterwards, and its neighbour still gets its
  // turn.
  EXPECT_EQ(Take(), (Log{"bad.Start", "good.Start", "bad.Update", "good.Update", "bad.Update", "good.Update"}));
  EXPECT_EQ(capture.Count(log::Level::ErrorWithStack, "Update failed: broken view"), 2u);
}

}  // namespace
}  // namespace engine::scene_test
