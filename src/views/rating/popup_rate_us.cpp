/*
 * Builds the rating prompt and its menu button out of kit nodes. The window component is added
 * first, and its button, label and lock fields are filled in once the child nodes exist. That must
 * be finished before injection, when RateUsWindow wires its clicks from those fields. The menu
 * button is an addition to a menu found by name, so the menu has to be built before BuildRateUs
 * runs.
 */
#include "views/rating/popup_rate_us.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "map/map_view_keys.h"
#include "views/rating/open_rate_us_window_button.h"
#include "views/rating/rate_us_window.h"
#include "kit/builders.h"
#include "kit/style.h"
#include "kit/layers.h"
#include "kit/picture_manifest.h"
#include "kit/popup_motion.h"

namespace Tavrix::Scene {
namespace {

// The title and the close button are placed from this size; the other offsets are fixed numbers,
// so a new height means checking them by hand.
constexpr engine::SizeF PANEL{920, 1120};

engine::Button* ButtonOf(engine::Node& node) { return node.GetComponent<engine::Button>(); }

void BuildWindow(engine::Node& layer) {
  engine::Node& root = layer.AddChild("rate_us_window");
  root.SetStretch();
  // The prompt starts hidden; RateUsWindow::Show brings it up later.
  root.SetActive(false);
  auto& window = root.AddComponent<RateUs::RateUsWindow>();
  Kit::Backdrop(root);
  engine::Node& panel = Kit::Panel(root, "panel", PANEL);
  // Placed from the panel's top edge: 1120 / 2 - 120 puts the title 440 above the centre.
  Kit::Label(panel, "title", Kit::Key("rate_us.title"), Kit::Title(), Kit::POPUP_TITLE_SIZE)
      .SetAnchoredPosition({0, PANEL.h / 2 - 120});
  Kit::Icon(panel, "stars", "popup_rate_us", {760, 380}).SetAnchoredPosition({0, 170});
  engine::Node& body = Kit::Label(panel, "body", Kit::Key("rate_us.body"), Kit::Body(), {800, 160});
  body.SetAnchoredPosition({0, -90});
  engine::Node& accept =
      Kit::MakeButton(panel, "rate_us_accept", {620, 170}, Kit::ButtonLook::Green, Kit::Key("rate_us.rate"));
  accept.SetAnchoredPosition({0, -270});
  engine::Node& later = Kit::MakeButton(panel, "rate_us_cancel", {420, 130}, Kit::ButtonLook::Blue, Kit::Key("rate_us.later"));
  later.SetAnchoredPosition({0, -440});
  engine::Node& close = Kit::MakeButton(panel, "rate_us_close", {130, 130}, Kit::ButtonLook::Close);
  close.SetAnchoredPosition(Kit::CloseCorner(PANEL));
  // RateUsWindow reads these button fields once, during its Inject; a button assigned later would
  // get no click action.
  window.AcceptButton = ButtonOf(accept);
  window.CancelButton = ButtonOf(later);
  window.CloseButton = ButtonOf(close);
  window.BodyLabel = body.GetComponent<engine::TextLabel>();
  // After a purchase that completes a map the prompt waits for the
  // map-complete popup to close and then for the carousel to show the new map.
  window.WaitLocks = {FinishMapPopupKey(), MapScrollHelperKey(), AttackNewsPopupKey()};
  root.AddComponent<Kit::PopupMotion>();
}

// The menu's "Rate Us" button, below its settings button; no menu, no button.
void BuildMenuButton(engine::Scene& scene) {
  engine::Node* menu = LayerNode(scene, Layer::Windows).Find("menu");
  if (menu == nullptr) return;
  engine::Node& button = Kit::MakeButton(*menu, "rate_us_menu_button", {560, 160}, Kit::ButtonLook::Green, Kit::Key("rate_us.menu"));
  // One step (a button and a gap) below the settings button.
  const engine::Node* settings = menu->Find("settings");
  // With the settings button at y = 40 this one lands at -150; if the menu has no settings button,
  // the fixed height 230 is used.
  button.SetAnchoredPosition({38, settings != nullptr ? settings->AnchoredPosition().y - 190 : 230});
  engine::Node& star = Kit::Icon(button, "icon", "icon_star", {104, 104});
  // Both anchors sit on the middle of the button's left edge, so the star's offset counts from
  // that edge, not from the centre.
  star.SetAnchors({0, 0.5f}, {0, 0.5f});
  star.SetAnchoredPosition({84, 6});
  engine::Node* label = button.Find("label");
  label->SetAnchoredPosition({50, 6});
  label->SetSizeDelta({400, 130});
  button.AddComponent<RateUs::OpenRateUsWindowButton>();
}

}  // namespace

void AddRateUsPictures(PictureManifest& pictures) { pictures.Add({"popup_rate_us"}); }

void BuildRateUs(engine::Scene& scene) {
  BuildWindow(LayerNode(scene, Layer::RateUs));
  BuildMenuButton(scene);
}

}  // namespace Tavrix::Scene
