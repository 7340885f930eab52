// The contracts every view is built on: scoped subscriptions on the bus
// (also when a handler of the same send destroys their owner), the held
// lock, guarded queue tasks, the prefab registry and its factories, the
// picture manifest, the layer roots and the scene dump.
#include <gtest/gtest.h>

#include <memory>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "core/subscriptions.h"
#include "engine/anim/tween_runner.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_dump.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "kit/builders.h"
#include "kit/held_lock.h"
#include "kit/pointer.h"
#include "kit/queue_task.h"
#include "kit/layers.h"
#include "scene/layer_roots.h"
#include "scene/view_list.h"
#include "kit/picture_manifest.h"
#include "scene/prefab_factories.h"
#include "views/ui/scroll_area_layout.h"

namespace Tavrix::Scene {
namespace {

// Ping, SomeLock and QueueKey carry no data: only their types matter, as the keys of a send, a
// lock and a queue.
struct Ping {};
struct SomeLock {};
struct QueueKey {};

// The game's frame loop without drawing, with a container that injects.
struct ViewRig {
  // Members are built in this order and destroyed in reverse, so time and scheduler must stay
  // above the scene, container and driver that refer to them.
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::Scene scene{time, scheduler};
  Container container{time, scheduler};
  EventManager bus;
  LockManager locks;
  QueueManager queue;
  // One step is 1/60 s of game time. The lambda holds this rig's address, so a rig must stay where
  // it was built.
  engine::FixedStepDriver driver{time, 1.0 / 60, [this] {
                                   scene.Update();
                                   scheduler.Update();
                                   scene.Layout();
                                   scene.EndFrame();
                                 }};
  ViewRig() {
    // All three are bound before the first Inject, so a manager that looks up another of them
    // finds it.
    container.Bind(bus);
    container.Bind(locks);
    container.Bind(queue);
    locks.Inject(container);
    queue.Inject(container);
  }
};

// A view that subscribes through the scoped form and notes its calls.
class PingView : public engine::Component {
 public:
  PingView(EventManager& bus, std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {
    // The bus is bound in the constructor because OnEnable subscribes through _subs, and an
    // unbound Subscriptions throws on Subscribe.
    _subs.Bind(bus);
  }
  void OnEnable() override { _subs.Subscribe<Ping>(this, &PingView::OnPing); }
  // Clear pairs with the Subscribe in OnEnable; without it each hide and show would add one more
  // handler.
  void OnDisable() override { _subs.Clear(); }
  void OnPing() {
    // The tag is noted before the hook runs, so the log shows the order of calls even when the
    // hook destroys another view.
    _log.push_back(_tag);
    if (on_ping) on_ping();
  }
  std::function<void()> on_ping;
  size_t Count() const { return _subs.Count(); }

 private:
  // Only a reference: the tests declare the log after the rig, so it is destroyed before the views
  // are. Nothing that runs at teardown, such as OnDisable, may write to it.
  std::vector<std::string>& _log;
  std::string _tag;
  Subscriptions _subs;
};

// The killer is created first so that its handler runs first; were the victim called before it,
// the log would hold "victim" as well and the check would fail.
TEST(ViewSubscriptions, AViewDestroyedByAnEarlierHandlerOfTheSameSendIsNotCalled) {
  ViewRig rig;
  std::vector<std::string> log;
  auto& killer = rig.scene.CreateNode("killer").AddComponent<PingView>(rig.bus, log, "killer");
  // A pointer rather than a reference, so the hook can null it once the node is gone.
  engine::Node* victim = &rig.scene.CreateNode("victim");
  victim->AddComponent<PingView>(rig.bus, log, "victim");
  // The killer destroys the victim's node at once, as a popup closing its
  // content does: by the time the send reaches the victim it is gone.
  killer.on_ping = [&] {
    // The second send runs this hook again, when the node no longer exists.
    if (victim == nullptr) return;
    victim->Destroy();
    // Ending the frame inside the handler completes the destruction while the send is still under
    // way, which is the case under test.
    rig.scene.EndFrame();
    victim = nullptr;
  };
  rig.bus.Send<Ping>();
  EXPECT_EQ(log, (std::vector<std::string>{"killer"}));
  // Two views subscribed; the one handler left is the killer's, as the victim's went with its
  // node.
  EXPECT_EQ(rig.bus.HandlerCount(TypeKey::Of<Ping>()), 1u);
  rig.bus.Send<Ping>();
  EXPECT_EQ(log, (std::vector<std::string>{"killer", "killer"}));
}

TEST(ViewSubscriptions, ReEnablingNeverSubscribesTwiceAndDisablingUnsubscribes) {
  ViewRig rig;
  std::vector<std::string> log;
  engine::Node& node = rig.scene.CreateNode("view");
  auto& view = node.AddComponent<PingView>(rig.bus, log, "view");
  node.SetActive(false);
  node.SetActive(true);
  // Activating a node that is already active must not subscribe again.
  node.SetActive(true);
  EXPECT_EQ(view.Count(), 1u);
  rig.bus.Send<Ping>();
  node.SetActive(false);
  rig.bus.Send<Ping>();
  // Two sends, one entry: the first reaches the view exactly once, the second finds it disabled.
  EXPECT_EQ(log, (std::vector<std::string>{"view"}));
  // Stricter than a handler count of zero: the bus keeps no entry at all for the type.
  EXPECT_FALSE(rig.bus.HasEntry(TypeKey::Of<Ping>()));
  // A member without a bus refuses to subscribe, loudly.
  Subscriptions unbound;
  EXPECT_THROW(unbound.Subscribe<Ping>(&view, &PingView::OnPing), ArgumentException);
}

TEST(ViewKit, HeldLockIsTakenOnceAndReleasedOnceAlsoByItsOwnerGoing) {
  ViewRig rig;
  {
    Kit::HeldLock lock;
    lock.Take<SomeLock>(rig.locks);
    // The second Take adds nothing, so the count stays 1 and a single Release frees the lock.
    lock.Take<SomeLock>(rig.locks);
    EXPECT_EQ(rig.locks.Count(TypeKey::Of<SomeLock>()), 1);
    lock.Release();
    lock.Release();
    EXPECT_FALSE(rig.locks.IsLocked<SomeLock>());
    // Taken again and left held, so that only the holder's destructor can release it at the end of
    // the block.
    lock.Take<SomeLock>(rig.locks);
  }
  EXPECT_FALSE(rig.locks.IsLocked<SomeLock>()) << "released when the holder went";
  // The released lock leaves no key with a zero count behind in the dump.
  EXPECT_EQ(rig.locks.DumpState().dump(), R"({"Held":{}})");
}

TEST(ViewKit, GuardedTaskOfAGoneViewDoesNoViewWorkButReleasesItsLock) {
  ViewRig rig;
  std::vector<std::string> log;
  for (bool view_survives : {true, false}) {
    log.clear();
    // Stands in for the view's lifetime. The task must not keep it alive itself, or the reset
    // below would go unnoticed and "end" would be logged.
    auto life = std::make_shared<int>(0);
    Kit::AddGuardedTask(rig.queue, rig.locks, TypeKey::Of<QueueKey>(), life,
                        {.Start = [&] { log.push_back("start"); },
                         .End = [&] { log.push_back("end"); },
                         .Time = 0.5f,
                         .Holds = TypeKey::Of<SomeLock>()});
    // Two frames are enough to start the task, yet at about 0.03 s stay far short of its 0.5 s.
    rig.driver.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(rig.locks.IsLocked<SomeLock>());
    const auto dump = rig.queue.DumpState();
    EXPECT_EQ(dump["Queues"].begin().value()["Running"], 1) << dump.dump();
    if (!view_survives) life.reset();
    // Runs past the 0.5 s end. The lock and the queue must be free in both passes, or a closed
    // view would block the game.
    rig.driver.RunSeconds(0.6);
    EXPECT_EQ(log, view_survives ? (std::vector<std::string>{"start", "end"}) : (std::vector<std::string>{"start"}));
    EXPECT_FALSE(rig.locks.IsLocked<SomeLock>());
    EXPECT_EQ(rig.queue.RunningCount(TypeKey::Of<QueueKey>()), 0u);
  }
  // A view gone before its task starts takes no lock at all.
  auto life = std::make_shared<int>(0);
  Kit::AddGuardedTask(rig.queue, rig.locks, TypeKey::Of<QueueKey>(), life,
                      {.Start = [&] { log.push_back("late"); }, .Holds = TypeKey::Of<SomeLock>()});
  // Reset before any frame has run, so the task finds its view gone when its turn comes.
  life.reset();
  rig.driver.RunFrames(3);
  EXPECT_FALSE(rig.locks.IsLocked<SomeLock>());
}

TEST(ViewKit, PointerDeltasTurnYUp) {
  // A finger moving down the window (y grows) moves down in y-up maths.
  EXPECT_EQ(Kit::YUpDelta({100, 100}, {100, 400}), (engine::PointF{0, -300}));
  // Only the sign of y changes. The delta above works the same way: 100 to 400 is +300 down the
  // window, hence -300.
  EXPECT_EQ(Kit::ToYUp({5, -7}), (engine::PointF{5, 7}));
}

TEST(ViewKit, CountingLabelRunsToItsTargetAndSnapsWhenHidden) {
  ViewRig rig;
  engine::Node& node = rig.scene.CreateNode("coins");
  auto& label = node.AddComponent<Kit::CountingLabel>(Kit::Counter());
  label.SetValue(100);
  EXPECT_EQ(label.Text(), "100");
  // Thirty updates of 1/60 s make 0.5 s, half of this count. The checks ask only for a value
  // strictly between 100 and 1100, so they don't depend on the easing.
  label.CountTo(1100, 1.0);
  // The tween runner is driven by the app; count through it here.
  for (int i = 0; i < 30; ++i) engine::TweenRunner::Main().Update(1.0 / 60);
  EXPECT_GT(label.Shown(), 100);
  EXPECT_LT(label.Shown(), 1100);
  EXPECT_TRUE(label.IsCounting());
  // Hiding the label mid-count must not freeze a half-way number: the text jumps to the target and
  // the count ends.
  node.SetActive(false);
  EXPECT_EQ(label.Text(), "1100");
  EXPECT_FALSE(label.IsCounting());
}

TEST(ViewTemplates, RegistryCreatesInjectedCopiesByNameAndRefusesDuplicates) {
  ViewRig rig;
  // Set up before the registry is used, so that the errors from the refused registrations are
  // counted.
  engine::log::Capture capture;
  PrefabRegistry registry;
  // Starts at a value other than the 7 passed below, so a builder that never ran shows up.
  int built_for = -2;
  EXPECT_TRUE(registry.Register("map_level_test", [&](engine::Node& root, const PrefabArgs& args) {
    built_for = args.PlayerId;
    root.AddChild("ground").AddComponent<engine::Image>("ground");
  }));
  EXPECT_FALSE(registry.Register("map_level_test", [](engine::Node&, const PrefabArgs&) {}));
  EXPECT_FALSE(registry.Register("", [](engine::Node&, const PrefabArgs&) {}));
  // One error each for the duplicate and the empty name; the first registration stays in force, as
  // the map built below shows.
  EXPECT_EQ(capture.Count(engine::log::Level::Error), 2u);

  std::vector<engine::Component*> injected;
  // Set before Create, since it must see the components that the template adds.
  rig.scene.SetInjector([&](engine::Component& c) { injected.push_back(&c); });
  engine::Node& parent = rig.scene.CreateNode("game");
  MapLevelHelperFactory maps(registry);
  engine::Node* map = maps.Create("map_level_test", 7, parent);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Name(), "map_level_test");
  EXPECT_EQ(map->Parent(), &parent);
  EXPECT_EQ(built_for, 7);
  // The parent has no components, so the ground image is the only one to inject, and it is
  // injected once.
  ASSERT_EQ(injected.size(), 1u);
  EXPECT_EQ(injected[0], map->Find("ground")->GetComponent<engine::Image>());

  SlotMachineVisualFactory slots(registry);
  // An unknown name gives null and an error in the log rather than an exception, so callers must
  // check the result.
  EXPECT_EQ(slots.Create("SlotMachineVisual_9", parent), nullptr);
  EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "no template named SlotMachineVisual_9"));
}

TEST(ViewPictures, ManifestGathersNamesAndSources) {
  ViewRig rig;
  PictureManifest manifest;
  manifest.Add({"coin", "icon_star", ""});
  manifest.AddSource([](const Container& c) {
    return std::vector<std::string>{c.Has<EventManager>() ? "building_1" : "none", "coin"};
  });
  // The empty name is dropped, "coin" from both origins appears once, and the result is sorted.
  // "building_1" shows that the source was given the rig's container, where the bus is bound.
  EXPECT_EQ(manifest.Names(rig.container), (std::vector<std::string>{"building_1", "coin", "icon_star"}));
  // The view list's pictures include the main scene's coin.
  ListViewContent();
  const auto global = PictureManifest::Global().Names(rig.container);
  // The global manifest is shared by the whole process, so the test looks for one name instead of
  // comparing the full list.
  EXPECT_NE(std::find(global.begin(), global.end(), "coin"), global.end());
}

TEST(ViewLayers, OverlayOrderAndTheColumnOfTheWorkedExample) {
  ViewRig rig;
  BuildLayers(rig.scene);
  rig.driver.RunFrames(1);
  std::vector<std::string> order;
  // Children are listed in draw order, later ones on top, so moving a layer here changes what
  // covers what.
  for (engine::Node* child : LayerNode(rig.scene, "/overlay").Children()) order.push_back(child->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"minigame", "results", "upgrade", "popups", "windows", "flights",
                                             "rateus", "tutorial", "privacy", "ads"}));
  std::vector<std::string> roots;
  for (engine::Node* root : rig.scene.Roots()) roots.push_back(root->Name());
  EXPECT_EQ(roots, (std::vector<std::string>{"screens", "header", "overlay"}));
  EXPECT_EQ(LayerNode(rig.scene, Layer::Column).Child(0)->Name(), "swipe") << "the swipe surface is under the content";

  const UI::ScrollAreaLayout l = UI::ComputeScrollAreaLayout(1920, 0);
  EXPECT_FLOAT_EQ(l.MiddleGSY, 1150);
  EXPECT_FLOAT_EQ(l.SlotY, 2620);
  EXPECT_FLOAT_EQ(l.MiddleSFY, 3770);
  EXPECT_FLOAT_EQ(l.FortuneY, 5540);
  // The swipe surface covers the column from the map's bottom (0) to the
  // wheel's top (5540 + 1920).
  EXPECT_FLOAT_EQ(l.TapAreaHeight, 7460);
  // Midway between the map at 0 and the wheel at 5540.
  EXPECT_FLOAT_EQ(l.TapAreaY, 2770);
  const UI::ScrollAreaLayout notch = UI::ComputeScrollAreaLayout(1920, 48);
  EXPECT_FLOAT_EQ(notch.SlotY, 2620 + 48);
  // The 48 of the safe area adds up per screen: once by the slot, twice (96) by the wheel.
  EXPECT_FLOAT_EQ(notch.FortuneY, 5540 + 96);
  // A wrong layer path throws instead of returning null, so a misspelt layer fails at once.
  EXPECT_THROW(LayerNode(rig.scene, "/overlay/nothing"), std::logic_error);
}

TEST(ViewDump, SceneDumpListsActiveNodesInDrawOrderInScriptCoordinates) {
  ViewRig rig;
  engine::Node& popup = rig.scene.CreateNode("popups");
  popup.SetStretch();
  engine::Node& buy = Kit::MakeButton(popup, "buy", {400, 150}, Kit::ButtonLook::Green, "BUY");
  buy.SetAnchoredPosition({0, 660});  // pivot 660 above the centre: script y = 960 - 660
  buy.GetComponent<engine::Button>()->SetInteractable(false);
  rig.scene.CreateNode("hidden").SetActive(false);
  const auto dump = engine::DumpScene(rig.scene);
  // The popup, the button and the button's label; the inactive node is left out.
  ASSERT_EQ(dump.size(), 3u) << dump.dump();
  EXPECT_EQ(dump[0]["Path"], "/popups");
  EXPECT_EQ(dump[1]["Path"], "/popups/buy");
  EXPECT_EQ(dump[1]["Components"], (nlohmann::ordered_json{"Image", "Button", "PressFeedback"}));
  // Left edge 540 - 200 = 340; the centre is at y 300, so the top is 300 - 75 = 225.
  EXPECT_EQ(dump[1]["Rect"], (nlohmann::ordered_json{340, 225, 400, 150}));
  EXPECT_EQ(dump[1]["Picture"], "button_gray") << "a button that is not interactable shows the gray look";
  EXPECT_EQ(dump[1]["Interactable"], false);
  EXPECT_EQ(dump[2]["Text"], "BUY");
  EXPECT_EQ(engine::FindNodeBySuffix(rig.scene, "buy/label"), buy.Find("label"));
  // The path does end in these characters, but they start in the middle of the name "buy".
  EXPECT_EQ(engine::FindNodeBySuffix(rig.scene, "uy/label"), nullptr) << "names match whole";
  EXPECT_EQ(engine::FindNodeBySuffix(rig.scene, "hidden"), nullptr) << "inactive nodes are not tapped";
  // Only the namespaces before the template's own name are cut; cutting at the last "::" would
  // leave just "MenuPanel>".
  EXPECT_EQ(engine::ShortTypeName("Tavrix::UI::BaseWindow<Tavrix::UI::MenuPanel>"),
            "BaseWindow<Tavrix::UI::MenuPanel>");
}

}  // namespace
}  // namespace Tavrix::Scene
