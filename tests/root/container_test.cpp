/*
 * Checks how managers are built, wired, started, ticked and disposed through the container, and
 * how scene components get their collaborators. Small test managers write each step to a shared
 * call log, and the order of that log is compared as a whole. They refer to each other in a cycle,
 * which works because construction is finished before injection begins. The last test runs the
 * game's real installers and checks the manager order, shared settings, component injection and a
 * single start.
 */
#include "core/container.h"

#include "ad/ad_manager.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "time/time_manager.h"
#include "tutor/tutor_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/config_loader.h"
#include "core/event_manager.h"
#include "core/injectable.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "root/game_root.h"
#include "core/manager_bindings.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "fortune/wheel_fortune_manager.h"
#include "map/map_manager.h"
#include "raid/attack_manager.h"
#include "raid/raid_manager.h"
#include "rating/rate_us_manager.h"
#include "slot/slot_manager.h"
#include "sound/setting_manager.h"
#include "sound/sounds_manager.h"
#include "support/game_rig.h"
#include "time/time_manager.h"

namespace Tavrix {
namespace {

// Points at the running test's call log. The managers are built by the bindings and cannot be
// handed the log, so they reach it through this global.
std::vector<std::string>* g_calls = nullptr;
// Needs g_calls to be set, so the test managers may be built, used and disposed only between SetUp
// and TearDown.
void Call(const std::string& what) { g_calls->push_back(what); }

// A second type under which a manager can be resolved, used to check that both lead to one object.
struct IScore {
  virtual ~IScore() = default;
  virtual int Score() const = 0;
};

// Test managers in the roles of the save store and two of its readers, with
// references to each other in a cycle.
struct ReaderManager;
// The constructor touches no other manager; the reader is looked up only in Inject, when both
// exist. Initialize sets loaded, which the reader checks to prove the start order.
struct StoreManager {
  ReaderManager* reader = nullptr;
  bool loaded = false;
  StoreManager() { Call("construct store"); }
  void Inject(Container& c);
  void Initialize() {
    loaded = true;
    Call("init store");
  }
};
// Depends on the store being started first: Initialize copies the store's loaded flag, so
// saw_loaded stays false if the order is reversed.
struct ReaderManager : IScore {
  StoreManager* store = nullptr;
  bool saw_loaded = false;
  int ticks = 0;
  ReaderManager() { Call("construct reader"); }
  void Inject(Container& c) {
    store = &c.Resolve<StoreManager>();
    Call("inject reader");
  }
  void Initialize() {
    saw_loaded = store->loaded;
    Call("init reader");
  }
  void Tick() {
    ++ticks;
    Call("tick reader");
  }
  int Score() const override { return 42; }
};
// Defined down here because resolving and storing a ReaderManager needs its full type, and the two
// structs refer to each other.
void StoreManager::Inject(Container& c) {
  reader = &c.Resolve<ReaderManager>();
  Call("inject store");
}
// Has neither Inject nor Initialize, so the bindings must accept a manager that offers only some
// of the steps.
struct TickOnlyManager {
  void Tick() { Call("tick other"); }
  void Dispose() { Call("dispose other"); }
};

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }

  std::vector<std::string> calls;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
};

TEST_F(ContainerTest, ManagersAreBuiltWiredStartedAndTickedInBindingOrder) {
  Container container(time, scheduler);
  {
    // The inner block ends the life of the bindings before the log is compared, so that "dispose
    // other" is already in it. The container is declared outside and outlives them.
    ManagerBindings managers(container);
    managers.Bind<StoreManager>();
    // Binds one instance under both types, so resolving IScore gives the reader itself and not a
    // second object.
    managers.Bind<ReaderManager, IScore>();
    managers.Bind<TickOnlyManager>();
    managers.InjectAll();
    managers.InitializeAll();
    managers.InitializeAll();  // once only
    managers.TickAll();
    managers.TickAll();

    auto& store = container.Resolve<StoreManager>();
    auto& reader = container.Resolve<ReaderManager>();
    EXPECT_EQ(&container.Resolve<StoreManager>(), &store);
    EXPECT_EQ(&container.Resolve<IScore>(), static_cast<IScore*>(&reader));
    EXPECT_EQ(container.Resolve<IScore>().Score(), 42);
    EXPECT_EQ(store.reader, &reader);
    EXPECT_EQ(reader.store, &store);
    EXPECT_TRUE(reader.saw_loaded) << "the store starts before its readers";
    EXPECT_EQ(reader.ticks, 2);
    EXPECT_EQ(managers.Order(), (std::vector<TypeKey>{TypeKey::Of<StoreManager>(), TypeKey::Of<ReaderManager>(),
                                                      TypeKey::Of<TickOnlyManager>()}));
  }
  // Both constructors come before the first inject, and both injects before the first init. Each
  // tick then visits the managers in binding order. The second InitializeAll adds nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"construct store", "construct reader", "inject store", "inject reader",
                                             "init store", "init reader", "tick reader", "tick other", "tick reader",
                                             "tick other", "dispose other"}));
}

TEST_F(ContainerTest, MissingOrDoubleBindingIsAStartUpError) {
  Container container(time, scheduler);
  ManagerBindings managers(container);
  // The reader is bound without the store it resolves in Inject, so the wiring has to fail.
  managers.Bind<ReaderManager>();
  try {
    managers.InjectAll();
    FAIL() << "no error";
  } catch (const ContainerException& e) {
    // One error naming the manager and what it lacks.
    EXPECT_EQ(std::string(e.what()),
              "Manager Tavrix::(anonymous namespace)::ReaderManager cannot be wired: "
              "No binding for type Tavrix::(anonymous namespace)::StoreManager");
  }
  // A type can be bound once; a second binding throws instead of replacing the first.
  EXPECT_THROW(managers.Bind<ReaderManager>(), ContainerException);
  // TryResolve answers null for an unbound type, where Resolve throws.
  EXPECT_EQ(container.TryResolve<StoreManager>(), nullptr);
}

TEST_F(ContainerTest, EngineServicesAreBound) {
  Container container(time, scheduler);
  EXPECT_EQ(&container.Resolve<engine::Scheduler>(), &scheduler);
  EXPECT_EQ(&container.Resolve<engine::FrameTime>(), &time);
}

// A scene component with collaborators; its OnInject overrides the one of
// both bases, as every view's does.
using engine::Component;
// Records its steps, so a test sees both their order and any repeat.
struct InjectedView : Component, IInjectable {
  EventManager* events = nullptr;
  std::vector<std::string> steps;
  void Inject(Container& c) override {
    events = &c.Resolve<EventManager>();
    steps.push_back("inject");
  }
  // The text depends on whether events is already set, which shows that Inject ran before
  // OnInject.
  void OnInject() override { steps.push_back(events ? "on-inject with bus" : "on-inject without bus"); }
};
// Not injectable, so the scene's injector has to pass over it without an error.
struct PlainView : Component {};

TEST_F(ContainerTest, GameRootRunsTheRealInstallersAndInjectsComponents) {
  test_support::GameRig rig;
  // Installs and wires the managers without starting them; the log count of zero further down
  // confirms this before Initialize is called.
  GameRoot& root = rig.InstallRoot(GameSettingsInstaller{});
  engine::log::Capture& capture = rig.log;
  Container& c = root.GetContainer();
  // The managers bound so far, in their slots' order.
  EXPECT_EQ(
      root.Managers().Order(),
      (std::vector<TypeKey>{
          TypeKey::Of<Config::ConfigLoader>(), TypeKey::Of<EventManager>(), TypeKey::Of<QueueManager>(),
          TypeKey::Of<LockManager>(), TypeKey::Of<SaveManager>(), TypeKey::Of<TimeUtils::TimeManager>(),
          TypeKey::Of<Tutor::TutorManager>(), TypeKey::Of<Sound::SettingManager>(), TypeKey::Of<EconomyManager>(),
          TypeKey::Of<Slot::SlotManager>(), TypeKey::Of<MapManager>(), TypeKey::Of<Raid::RaidManager>(),
          TypeKey::Of<Raid::AttackManager>(), TypeKey::Of<WheelFortune::WheelFortuneManager>(),
          TypeKey::Of<RateUs::RateUsManager>(), TypeKey::Of<Ad::AdManager>(), TypeKey::Of<Sound::SoundsManager>()}));
  auto& events = c.Resolve<EventManager>();
  EXPECT_EQ(&c.Resolve<EventManager>(), &events);
  EXPECT_EQ(&c.Resolve<QueueManager>(), &c.Resolve<QueueManager>());
  EXPECT_EQ(&c.Resolve<LockManager>(), &c.Resolve<LockManager>());
  // Aliases: none of the game's records has any.
  EXPECT_EQ(events.AliasCount(), 0u);
  // With no aliases registered, sending by name finds no event and returns false.
  EXPECT_FALSE(events.Send("GetPrize"));

  // Settings records are shared instances: a change is seen by every holder.
  auto& raid = c.Resolve<Raid::RaidManagerSettings>();
  raid.TryCount = 5;
  EXPECT_EQ(c.Resolve<Raid::RaidManagerSettings>().TryCount, 5);
  EXPECT_EQ(&c.Resolve<ProjectInstaller::Settings>(), &c.Resolve<ProjectInstaller::Settings>());

  // The scene's injector and the scene together run Inject, then OnInject
  // once, for a component added to a node and for one built in a template
  // (injected after the whole template exists).
  {
    engine::Scene scene(time, scheduler);
    // Set before any node is created, so that the components added below are injected.
    scene.SetInjector(MakeInjector<Component>(c));
    engine::Node& node = scene.CreateNode("view");
    auto& view = node.AddComponent<InjectedView>();
    node.AddComponent<PlainView>();
    InjectedView* built = nullptr;
    // The pointer is taken inside the template callback but checked only after Instantiate
    // returns, when the injection of the whole template is done.
    scene.Instantiate([&](engine::Node& top) { built = &top.AddComponent<InjectedView>(); }, nullptr, "template");
    const std::vector<std::string> once{"inject", "on-inject with bus"};
    EXPECT_EQ(view.steps, once);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->steps, once);
  }
  // An object outside a scene gets both from InjectComponent.
  InjectedView loose;
  // Runs both steps itself, as no scene is there to call OnInject.
  InjectComponent(c, loose);
  EXPECT_EQ(loose.steps, (std::vector<std::string>{"inject", "on-inject with bus"}));

  EXPECT_EQ(capture.Count(engine::log::Level::Info, "Event manager initialized"), 0u);
  root.Initialize();
  // The second call must do nothing: the start-up message is still logged only once.
  root.Initialize();
  EXPECT_EQ(capture.Count(engine::log::Level::Info, "Event manager initialized"), 1u);

  // The locks reach the bus through the wiring.
  struct Key {};
  // The type itself is the key, so an empty local struct is enough and cannot clash with a lock of
  // the game.
  c.Resolve<LockManager>().Lock<Key>();
  EXPECT_TRUE(c.Resolve<LockManager>().IsLocked<Key>());
}

}  // namespace
}  // namespace Tavrix
