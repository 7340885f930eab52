#include "scene/view_list.h"

#include <exception>
#include <mutex>
#include <string_view>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "kit/builders.h"
#include "kit/layers.h"
#include "kit/picture_manifest.h"
#include "kit/prefab_registry.h"
#include "scene/fortune_screen.h"
#include "scene/main_scene.h"
#include "scene/map_screen.h"
#include "scene/raid_minigame.h"
#include "scene/shell_ad_card.h"
#include "scene/shell_scene.h"
#include "scene/slot_screen.h"
#include "views/map/map_levels.h"
#include "views/rating/popup_rate_us.h"
#include "views/slot/slot_machine_visual_prefab.h"
#include "views/sound/popup_settings.h"
#include "views/tutor/tutor_overlay.h"
#include "views/ui/document_window_view.h"
#include "views/ui/popup_rewards.h"

namespace Tavrix::Scene {
namespace {

struct ViewPackage {
  std::string_view name;
  void (*build)(engine::Scene& scene) = nullptr;
  void (*pictures)(PictureManifest& pictures) = nullptr;
  void (*templates)(PrefabRegistry& templates) = nullptr;
};

// The free-spin badge sits on the slot screen's button to the wheel.
constexpr std::string_view BADGE_HOST = "/screens/column/slot/to_fortune";

void BuildDailyBonusBadgeOnHost(engine::Scene& scene) {
  if (engine::Node* host = scene.Find(BADGE_HOST))
    BuildDailyBonusBadge(*host);
  else
    engine::log::Warning("No {0}: the free-spin badge is not shown", BADGE_HOST);
}

// In build order.
constexpr ViewPackage VIEW_PACKAGES[] = {
    {"Kit", nullptr, &Kit::AddKitPictures},
    {"MainScene", nullptr, &AddMainScenePictures},
    // The header, the menu and the windows' hosts, the scene-change buttons.
    {"Shell", &BuildShell, &AddShellPictures},
    // Over the shell's consent window, which opens it.
    {"DocumentWindow", &BuildDocumentWindow},
    {"FortuneScreen", [](engine::Scene& scene) { BuildFortuneScreen(LayerNode(scene, Layer::Fortune)); },
     &AddFortunePictures},
    {"MapScreen", &BuildMapScreen, &AddVillagePictures, &AddMapLevelTemplates},
    {"RaidMinigame",
     [](engine::Scene& scene) {
       BuildRivalHolder(LayerNode(scene, Layer::MiniGame));
       BuildRaidFinishPopup(LayerNode(scene, Layer::Results));
     },
     &AddRaidPictures},
    {"SlotScreen", [](engine::Scene& scene) { BuildSlotScreen(LayerNode(scene, Layer::Slot)); }, &AddSlotPictures,
     &AddSlotLookTemplates},
    // After the screens: the rate-us button goes into the shell's menu, the
    // coin-offer button into the village's coin_offer_slot.
    {"RateUs", &BuildRateUs, &AddRateUsPictures},
    {"RewardPopups", &BuildRewardPopups, &AddRewardPopupPictures},
    {"SettingWindow", &BuildSettingWindow, &AddSettingWindowPictures},
    {"TutorOverlay", &BuildTutorOverlay, &AddTutorPictures},
    {"AdCard", nullptr, nullptr, &AddAdCardTemplate},
    // After the shell's scene-change buttons exist.
    {"DailyBonusBadge", &BuildDailyBonusBadgeOnHost},
    // Last: the scene-change buttons go on top of every screen's content.
    {"ShellOnTop", &RaiseSceneButtons},
};

}  // namespace

void BuildViews(engine::Scene& scene) {
  for (const ViewPackage& package : VIEW_PACKAGES) {
    if (package.build == nullptr) continue;
    try {
      package.build(scene);
    } catch (const std::exception& ex) {
      engine::log::ErrorWithStack("View {0} failed to build: {1}", package.name, ex.what());
    }
  }
}

void ListViewContent(PictureManifest& pictures, PrefabRegistry& templates) {
  for (const ViewPackage& package : VIEW_PACKAGES) {
    if (package.pictures != nullptr) package.pictures(pictures);
    if (package.templates != nullptr) package.templates(templates);
  }
}

void ListViewContent() {
  static std::once_flag listed;
  std::call_once(listed, [] { ListViewContent(PictureManifest::Global(), PrefabRegistry::Global()); });
}

}  // namespace Tavrix::Scene
