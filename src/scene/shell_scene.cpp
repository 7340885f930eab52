#include "scene/shell_scene.h"

#include "engine/scene/node.h"
#include "engine/scene/pointer_receiver.h"
#include "engine/scene/safe_area.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "kit/builders.h"
#include "kit/key_button.h"
#include "kit/layers.h"
#include "kit/picture_manifest.h"
#include "views/sound/setting_window.h"
#include "views/ui/base_open_window_button.h"
#include "views/ui/base_window.h"
#include "views/ui/header_coins.h"
#include "views/ui/menu_panel.h"
#include "views/ui/open_map_button.h"
#include "views/ui/privacy_window.h"
#include "views/ui/scene_change_button.h"
#include "views/ui/scroll_area.h"
#include "kit/popup_motion.h"

namespace Tavrix::Scene {
namespace {

constexpr float HEADER_HEIGHT = 170;
constexpr float MENU_WIDTH = 760;
// The menu's first button, and the distance between two of them.
constexpr float MENU_TOP_BUTTON_Y = 470;
constexpr float MENU_BUTTON_STEP = 190;

// A round arrow button that asks for a screen, in the right-hand corner of
// its screen (under the header, or above the bottom edge), clear of the
// screens' own controls.
void SceneButton(engine::Node& screen, const char* name, UI::ScrollAreaScreen to, bool up, float offset) {
  engine::Node& node = screen.AddChild(name);
  node.SetFixed({1, up ? 1.f : 0.f}, {130, 130}, {-90, up ? -offset : offset});
  auto& image = node.AddComponent<engine::Image>(up ? "icon_arrow_up" : "icon_arrow_down");
  image.SetPreserveAspect(true);
  node.AddComponent<engine::Button>().SetTargetImage(&image);
  node.AddComponent<Kit::PressFeedback>();
  node.AddComponent<UI::SceneChangeButton>(to);
}

void BuildColumn(engine::Scene& scene) {
  engine::Node& column = LayerNode(scene, Layer::Column);
  engine::Node& swipe = LayerNode(scene, Layer::Swipe);
  auto& trigger = swipe.AddComponent<engine::PointerReceiver>();
  engine::Node& game = LayerNode(scene, Layer::Game);
  engine::Node& slot = LayerNode(scene, Layer::Slot);
  engine::Node& fortune = LayerNode(scene, Layer::Fortune);
  engine::Node& gs = LayerNode(scene, Layer::BandGameSlot);
  engine::Node& sf = LayerNode(scene, Layer::BandSlotFortune);
  gs.AddComponent<engine::Image>("band_game_slot");
  sf.AddComponent<engine::Image>("band_slot_fortune");

  SceneButton(slot, "to_fortune", UI::ScrollAreaScreen::Fortune, true, HEADER_HEIGHT + 90);
  SceneButton(slot, "to_game", UI::ScrollAreaScreen::Game, false, 150);
  SceneButton(game, "to_slot", UI::ScrollAreaScreen::Slot, true, HEADER_HEIGHT + 90);
  SceneButton(fortune, "to_slot", UI::ScrollAreaScreen::Slot, false, 150);

  auto& area = column.AddComponent<UI::ScrollArea>();
  area.GameRectTransform = &game;
  area.SlotMachine = &slot;
  area.Fortune = &fortune;
  area.MiddleZoneGS = &gs;
  area.MiddleZoneSF = &sf;
  area.EventTrigger = &trigger;
}

void BuildHeader(engine::Scene& scene) {
  engine::Node& header = LayerNode(scene, Layer::Header);
  header.AddComponent<engine::SafeArea>();
  engine::Node& bar = header.AddChild("bar");
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, HEADER_HEIGHT});
  auto& image = bar.AddComponent<engine::Image>("panel_header");
  image.SetSlice(60, 60);
  image.SetRaycastTarget(true);  // taps on the bar do not reach the screens
  // The bar's wood runs up behind the notch (and into a letterbox above).
  engine::Node& notch = bar.AddChild("notch");
  notch.SetAnchors({0, 1}, {1, 1});
  notch.SetPivot({0.5f, 0});
  notch.SetSizeDelta({0, 600});
  notch.SetAnchoredPosition({0, -20});
  notch.AddComponent<engine::Image>().SetColor({150, 112, 62, 255});
  notch.SetAsFirstSibling();

  engine::Node& menu = header.AddChild("menu");
  menu.SetFixed({0, 1}, {130, 130}, {95, -HEADER_HEIGHT / 2});
  auto& icon = menu.AddComponent<engine::Image>("icon_menu");
  icon.SetPreserveAspect(true);
  menu.AddComponent<engine::Button>().SetTargetImage(&icon);
  menu.AddComponent<Kit::PressFeedback>();
  menu.AddComponent<UI::HeaderMenuButton>();
  // Escape opens the menu when nothing covers the header.
  menu.AddComponent<Kit::KeyButton>("escape");
  // The counters right of the menu button, on every screen: the coin
  // balance (the only place it shows), then the stars (the village package
  // gives them their StarsHelper), apart enough that each icon reads with
  // its own number.
  engine::Node& counters = header.AddChild("counters");
  counters.SetAnchors({0, 1}, {1, 1});
  counters.SetPivot({0.5f, 1});
  counters.SetSizeDelta({-200, HEADER_HEIGHT});
  counters.SetAnchoredPosition({100, 0});
  engine::Node& coins = Kit::Panel(counters, "coins", {400, 116}, "panel_counter", false);
  coins.SetAnchoredPosition({-170, 4});
  Kit::Icon(coins, "icon", "coin", {112, 112}).SetAnchoredPosition({-160, 4});
  engine::Node& count = coins.AddChild("count");
  count.SetFixed({0.5f, 0.5f}, {270, 96}, {40, 2});
  auto& label = count.AddComponent<Kit::CountingLabel>(Kit::Counter());
  auto& component = counters.AddComponent<UI::HeaderCoins>();
  component.Pill = &coins;
  component.Count = &label;

  engine::Node& stars = Kit::Panel(counters, "star_counter", {260, 116}, "panel_counter", false);
  stars.SetAnchoredPosition({230, 4});
  Kit::Icon(stars, "icon", "icon_star", {112, 112}).SetAnchoredPosition({-90, 4});
  Kit::Label(stars, "count", "0", Kit::Counter(), {140, 96}).SetAnchoredPosition({40, 2});
}

// A wide blue menu button with its icon left of its label; `y` is its centre
// above the panel's centre.
engine::Node& MenuButton(engine::Node& menu, const char* name, const TextRef& text, const char* icon, float y) {
  engine::Node& button = Kit::MakeButton(menu, name, {560, 160}, Kit::ButtonLook::Blue, text);
  button.SetAnchoredPosition({38, y});
  engine::Node& picture = Kit::Icon(button, "icon", icon, {104, 104});
  picture.SetAnchors({0, 0.5f}, {0, 0.5f});
  picture.SetAnchoredPosition({84, 6});
  engine::Node* label = button.Find("label");
  label->SetAnchoredPosition({50, 6});
  label->SetSizeDelta({400, 130});
  return button;
}

void BuildMenu(engine::Scene& scene) {
  engine::Node& windows = LayerNode(scene, Layer::Windows);
  engine::Node& menu = windows.AddChild("menu");
  menu.SetAnchors({0, 0}, {0, 1});
  menu.SetPivot({0, 0.5f});
  menu.SetSizeDelta({MENU_WIDTH, 0});
  auto& back = menu.AddComponent<engine::Image>("menu_panel");
  back.SetSlice(80, 80);
  back.SetRaycastTarget(true);

  // The panel's visible part (at -0.1 x width) is centred 38 units right of
  // its own centre.
  engine::Node& title = Kit::Label(menu, "title", Kit::Key("menu.title"), Kit::Title(), {420, 140});
  title.SetAnchors({0.5f, 1}, {0.5f, 1});
  title.SetAnchoredPosition({-10, -240});
  engine::Node& version = Kit::Label(menu, "version", Kit::Key("menu.version", {std::string(REELHAVEN_VERSION)}), Kit::Caption(), {560, 60});
  version.SetAnchors({0.5f, 0}, {0.5f, 0});
  version.SetAnchoredPosition({38, 90});
  version.GetComponent<engine::TextLabel>()->SetColor({255, 248, 232, 200});

  // The menu's buttons, top to bottom: the map carousel, then the settings
  // (the rate-us package adds its button below them).
  MenuButton(menu, "map", Kit::Key("menu.map"), "icon_map", MENU_TOP_BUTTON_Y).AddComponent<UI::OpenMapButton>();
  MenuButton(menu, "settings", Kit::Key("menu.settings"), "icon_gear", MENU_TOP_BUTTON_Y - MENU_BUTTON_STEP)
      .AddComponent<UI::OpenSettingWindowButton>();

  // The close button hangs on the panel's right edge; a dim area right of
  // the panel closes it too.
  engine::Node& close = Kit::MakeButton(menu, "close", {130, 130}, Kit::ButtonLook::Close);
  close.SetAnchors({1, 1}, {1, 1});
  close.SetAnchoredPosition({-110, -240});
  engine::Node& outside = menu.AddChild("outside");
  outside.SetAnchors({1, 0}, {1, 1});
  outside.SetPivot({0, 0.5f});
  outside.SetSizeDelta({1080, 0});
  auto& dim = outside.AddComponent<engine::Image>();
  dim.SetColor({20, 12, 36, 120});
  outside.AddComponent<engine::Button>();

  auto& panel = menu.AddComponent<UI::MenuPanel>();
  panel.CloseButtons = {close.GetComponent<engine::Button>(), outside.GetComponent<engine::Button>()};

  // The settings window's host: the settings package puts its window under it.
  engine::Node& host = windows.AddChild("settings");
  host.SetStretch();
  host.AddComponent<UI::WindowHost<Sound::SettingWindow>>();
  host.SetActive(false);
}

void BuildPrivacy(engine::Scene& scene) {
  engine::Node& layer = LayerNode(scene, Layer::Privacy);
  engine::Node& window = layer.AddChild("window");
  window.SetStretch();
  Kit::Backdrop(window);
  engine::Node& panel = Kit::Panel(window, "panel", {920, 1180}, "popup_privacy");
  Kit::Icon(panel, "icon", "icon_document", {220, 220}).SetAnchoredPosition({0, 390});
  Kit::Label(panel, "title", Kit::Key("privacy.title"), Kit::Title(), {820, 130}).SetAnchoredPosition({0, 200});
  engine::TextStyle body = Kit::Body();
  Kit::Label(panel, "text", Kit::Key("privacy.text"), body, {780, 330})
      .SetAnchoredPosition({0, -20});
  engine::Node& privacy = Kit::MakeButton(panel, "privacy", {370, 120}, Kit::ButtonLook::Blue, Kit::Key("privacy.privacy"));
  privacy.SetAnchoredPosition({-195, -270});
  engine::Node& terms = Kit::MakeButton(panel, "terms", {370, 120}, Kit::ButtonLook::Blue, Kit::Key("privacy.terms"));
  terms.SetAnchoredPosition({195, -270});
  engine::Node& accept = Kit::MakeButton(panel, "accept", {560, 160}, Kit::ButtonLook::Green, Kit::Key("privacy.accept"));
  accept.SetAnchoredPosition({0, -440});

  auto& component = window.AddComponent<UI::PrivacyWindow>();
  component.AcceptButton = accept.GetComponent<engine::Button>();
  component.PrivacyButton = privacy.GetComponent<engine::Button>();
  component.TermsOfServiceButton = terms.GetComponent<engine::Button>();
  window.AddComponent<Kit::PopupMotion>();
}

}  // namespace

void AddShellPictures(PictureManifest& pictures) {
  pictures.Add({"band_game_slot", "band_slot_fortune", "panel_header", "menu_panel", "popup_privacy", "icon_menu",
                "icon_gear", "icon_arrow_up", "icon_arrow_down", "icon_document", "button_close", "icon_star"});
}

void RaiseSceneButtons(engine::Scene& scene) {
  for (const char* path : {"/screens/column/slot/to_fortune", "/screens/column/slot/to_game",
                           "/screens/column/game/to_slot", "/screens/column/fortune/to_slot"})
    if (engine::Node* node = scene.Find(path)) node->SetAsLastSibling();
}

void BuildShell(engine::Scene& scene) {
  BuildColumn(scene);
  BuildHeader(scene);
  BuildMenu(scene);
  BuildPrivacy(scene);
}

}  // namespace Tavrix::Scene
