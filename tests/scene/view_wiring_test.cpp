// What the views look up at run time, against the real composition root and
// the main scene as the program builds it: the start-up check passes, each
// lookup finds what its view needs, and a scene without the slot machine or
// the settings window stops the start naming what is missing.

#include <gtest/gtest.h>

#include <string>

#include "ad/ad_manager.h"
#include "core/container.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/store/memory_key_value_store.h"
#include "scene/layer_roots.h"
#include "map/map_level_helper_factory.h"
#include "map/map_manager_settings.h"
#include "scene/main_scene.h"
#include "scene/shell_scene.h"
#include "scene/view_wiring_check.h"
#include "slot/slot_config.h"
#include "slot/slot_machine_visual_factory_interface.h"
#include "slot/sprites_setting.h"
#include "support/view_rig.h"
#include "tutor/tutor_manager.h"
#include "ui/slot_machine_work.h"
#include "views/fortune/icon_daily_bonus.h"
#include "views/map/map_level_helper.h"
#include "views/slot/slot_machine.h"
#include "views/slot/slot_machine_visual.h"
#include "views/sound/setting_window.h"
#include "views/ui/base_window.h"
#include "views/ui/open_coin_offer_button.h"
#include "views/ui/scroll_area.h"

namespace Tavrix::Scene {
namespace {

TEST(ViewWiring, TheMainSceneOnTheRealRootHasWhatEveryViewLooksUp) {
  engine::MemoryKeyValueStore store;
  test_support::ViewGame game(store);
  BuildMainScene(*game.scene);
  engine::Scene& scene = *game.scene;
  Container& container = game.Container();
  EXPECT_NO_THROW(CheckViewWiring(scene));

  // The screen column asks the slot machine itself.
  const auto* area = scene.FindComponent<UI::ScrollArea>(true);
  ASSERT_NE(area, nullptr);
  ASSERT_NE(area->SlotMachine, nullptr);
  auto* work = area->SlotMachine->GetComponentInChildren<UI::ISlotMachineWork>(true);
  EXPECT_EQ(work, static_cast<UI::ISlotMachineWork*>(scene.FindComponent<Slot::SlotMachine>(true)));
  const auto* settingsHost = scene.FindComponent<UI::WindowHost<Sound::SettingWindow>>(true);
  ASSERT_NE(settingsHost, nullptr);
  EXPECT_EQ(settingsHost->GetNode().GetComponentInChildren<Sound::SettingWindow>(true),
            scene.FindComponent<Sound::SettingWindow>(true));
  // The coin offer is placed in the slot the village publishes by name.
  const auto* offer = scene.FindComponent<UI::OpenCoinOfferButton>(true);
  ASSERT_NE(offer, nullptr);
  ASSERT_NE(offer->GetNode().Parent(), nullptr);
  EXPECT_EQ(offer->GetNode().Parent()->Name(), "coin_offer_slot");
  // The wheel's dump reads the badge.
  EXPECT_NE(scene.FindComponent<WheelFortune::IconDailyBonus>(true), nullptr);

  // Each template the settings name builds what its view takes from it.
  engine::Node& parent = scene.CreateNode("templates");
  for (const std::string& look : container.Resolve<Slot::SlotConfig>().SlotLevelsMap) {
    engine::Node* body = container.Resolve<Slot::ISlotMachineVisualFactory>().Create(look, parent);
    ASSERT_NE(body, nullptr) << look;
    EXPECT_NE(body->GetComponent<Slot::SlotMachineVisual>(), nullptr) << look;
  }
  for (const auto& settings : container.Resolve<MapManagerSettings>().Maps) {
    const std::string& name = settings.Map.LevelHelper;
    engine::Node* level = container.Resolve<IMapLevelHelperFactory>().Create(name, 0, parent);
    ASSERT_NE(level, nullptr) << name;
    EXPECT_NE(level->GetComponent<MapLevelHelper>(), nullptr) << name;
  }

  // The bindings views take only when bound are bound in the game.
  EXPECT_NE(container.TryResolve<Ad::AdManager>(), nullptr) << "the slot machine's interstitials";
  EXPECT_NE(container.TryResolve<Tutor::TutorManager>(), nullptr) << "the upgrade popup's tutorial lock";
  EXPECT_NE(container.TryResolve<MapManagerSettings>(), nullptr) << "the map levels";
  EXPECT_NE(container.TryResolve<IMapLevelHelperFactory>(), nullptr) << "the rival villages";
  EXPECT_NE(container.TryResolve<Slot::SpritesSetting>(), nullptr) << "the slot screen's symbols";
  EXPECT_NE(container.TryResolve<engine::StateDump>(), nullptr) << "the views' dump entries";
}

TEST(ViewWiring, AStartWithoutTheSlotMachineOrTheSettingsWindowStopsNamingThem) {
  engine::MemoryKeyValueStore store;
  test_support::ViewGame game(store);
  // The shell alone: its column has no slot machine under the slot host.
  game.scene->Build([&] {
    BuildLayers(*game.scene);
    BuildShell(*game.scene);
  });
  try {
    CheckViewWiring(*game.scene);
    FAIL() << "no error";
  } catch (const ContainerException& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("the slot screen has no ISlotMachineWork"), std::string::npos) << text;
    EXPECT_NE(text.find("the settings host has no SettingWindow"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace Tavrix::Scene
