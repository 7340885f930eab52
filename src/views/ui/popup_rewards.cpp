/*
 * Builds the two reward popups and the coin-offer button as node trees, and gives each popup
 * component pointers to the buttons and labels it works with. Both popups start from PopupFrame
 * and then place their own content on the panel it returns. The popups go under the popups layer,
 * while the button goes onto the village screen. A picture newly drawn here also has to be named
 * in AddRewardPopupPictures.
 */
#include "views/ui/popup_rewards.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_dump.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "kit/builders.h"
#include "kit/style.h"
#include "kit/layers.h"
#include "kit/picture_manifest.h"
#include "views/ui/coin_reward_pop_up.h"
#include "views/ui/energy_offer_pop_up.h"
#include "views/ui/open_coin_offer_button.h"
#include "kit/popup_motion.h"

namespace Tavrix::Scene {
namespace {


// Both popups share this panel size, and their content is placed by fixed offsets chosen to fit
// it, so a change here means checking the offsets in both builders.
constexpr engine::SizeF PANEL{920, 1240};
constexpr engine::SizeF CLOSE{130, 130};

// The node must already carry the component: the result of the lookup is dereferenced without a
// check. The same holds for LabelOf.
engine::Button& ButtonOf(engine::Node& node) { return *node.GetComponent<engine::Button>(); }
engine::TextLabel& LabelOf(engine::Node& node) { return *node.GetComponent<engine::TextLabel>(); }

// Backdrop, panel with a title, the close X at the panel's top-right corner.
engine::Node& PopupFrame(engine::Node& root, const TextRef& title, const char* closeName, engine::Button*& close) {
  root.SetStretch();
  Kit::Backdrop(root);
  engine::Node& panel = Kit::Panel(root, "panel", PANEL);
  // The title's y is 1240 / 2 - 120 = 500, so it keeps its distance from the top edge if the panel
  // height changes.
  Kit::Label(panel, "title", title, Kit::Title(), Kit::POPUP_TITLE_SIZE).SetAnchoredPosition({0, PANEL.h / 2 - 120});
  engine::Node& x = Kit::MakeButton(panel, closeName, CLOSE, Kit::ButtonLook::Close);
  x.SetAnchoredPosition(Kit::CloseCorner(PANEL));
  // This writes straight into the popup's own field, since the caller passes that field by
  // reference.
  close = &ButtonOf(x);
  return panel;
}

void BuildEnergyOffer(engine::Node& layer) {
  engine::Node& root = layer.AddChild("energy_offer_popup");
  // The root goes inactive before anything is added to it, so the popup stays out of view until
  // something activates it.
  root.SetActive(false);
  auto& popup = root.AddComponent<UI::EnergyOfferPopUp>();
  engine::Node& panel = PopupFrame(root, Kit::Key("energy_offer.title"), "energy_offer_close", popup.CloseBtn);

  Kit::Icon(panel, "art", "popup_energy", {440, 440}).SetAnchoredPosition({0, 250});
  // The style is a local copy, so the larger bold text affects this timer alone.
  engine::TextStyle timer = Kit::Body();
  timer.size = 48;
  timer.bold = true;
  popup.TimeText = &LabelOf(Kit::Label(panel, "timer", "", timer, {820, 150}));
  popup.TimeText->GetNode().SetAnchoredPosition({0, -90});

  engine::Node& watch = Kit::MakeButton(panel, "energy_offer_watch", {640, 190}, Kit::ButtonLook::Green);
  watch.SetAnchoredPosition({0, -290});
  popup.AdBtn = &ButtonOf(watch);
  // Icon, count and caption share one row of the 640-wide button: the icon's box starts at -200 -
  // 60 = -260 and the caption's ends at 200 + 110 = 310, both inside the half-width of 320.
  Kit::Icon(watch, "video", "icon_video", {120, 120}).SetAnchoredPosition({-200, 6});
  engine::TextStyle count = Kit::ButtonText();
  count.size = 80;
  popup.CountAdLabel = &LabelOf(Kit::Label(watch, "count", "+0", count, {250, 120}));
  popup.CountAdLabel->GetNode().SetAnchoredPosition({-10, 14});
  Kit::Label(watch, "spins", Kit::Key("energy_offer.spins"), Kit::ButtonText(), {220, 100}).SetAnchoredPosition({200, 6});

  engine::Node& noAd =
      Kit::Label(panel, "energy_offer_no_video", Kit::Key("energy_offer.no_video"), Kit::Caption(), {800, 70});
  // The watch button reaches down to -290 - 95 = -385 and this 70-high line starts at -450 + 35 =
  // -415, so the two can show together without touching.
  noAd.SetAnchoredPosition({0, -450});
  noAd.SetActive(false);
  // The popup gets the node here, not the label component: the text is fixed and the node is what
  // gets shown or hidden.
  popup.NoAdLabel = &noAd;
  root.AddComponent<Kit::PopupMotion>();
}

void BuildCoinReward(engine::Node& layer) {
  engine::Node& root = layer.AddChild("coin_reward_popup");
  root.SetActive(false);
  auto& popup = root.AddComponent<UI::CoinRewardPopUp>();
  engine::Node& panel = PopupFrame(root, Kit::Key("coin_offer.title"), "coin_reward_close", popup.CloseButton);

  Kit::Icon(panel, "art", "popup_coins", {440, 440}).SetAnchoredPosition({0, 250});
  Kit::Label(panel, "offer", Kit::Key("coin_offer.offer"), Kit::Body(), {820, 80}).SetAnchoredPosition({0, -40});
  engine::TextStyle count = Kit::Title();
  count.color = Kit::Palette::Gold;
  count.outline_color = Kit::Palette::GoldDark;
  popup.CountLable = &LabelOf(Kit::Label(panel, "count", "+0", count, {800, 150}));
  popup.CountLable->GetNode().SetAnchoredPosition({0, -150});

  engine::Node& watch = Kit::MakeButton(panel, "coin_reward_watch", {600, 180}, Kit::ButtonLook::Green, Kit::Key("coin_offer.watch"));
  watch.SetAnchoredPosition({0, -360});
  popup.ShowButton = &ButtonOf(watch);
  root.AddComponent<Kit::PopupMotion>();
}

// The coin-offer button sits in the village's slot for it; without one it
// waits at the bottom-left of the village screen.
void BuildCoinOfferButton(engine::Scene& scene) {
  // The slot is looked up once, at build time, so the village screen must already be in the scene
  // for the button to land in it.
  engine::Node* slot = engine::FindNodeBySuffix(scene, "coin_offer_slot");
  engine::Node& host = slot != nullptr ? *slot : LayerNode(scene, Layer::Game);
  if (slot == nullptr) engine::log::Info("No coin_offer_slot on the village screen; the coin offer waits in a corner");
  engine::Node& node = host.AddChild("coin_offer_button");
  // In the slot the button is anchored to the centre with no offset; in the fallback it is
  // anchored to the layer's corner and moved in by 150 and 420.
  node.SetFixed(slot != nullptr ? engine::PointF{0.5f, 0.5f} : engine::PointF{0, 0}, {200, 200},
                slot != nullptr ? engine::PointF{0, 0} : engine::PointF{150, 420});
  auto& image = node.AddComponent<engine::Image>("button_coin_offer");
  image.SetPreserveAspect(true);
  // OpenCoinOfferButton looks for a Button on its own node when it starts, so this one must stay
  // on the same node.
  node.AddComponent<engine::Button>().SetTargetImage(&image);
  node.AddComponent<Kit::PressFeedback>();
  node.AddComponent<UI::OpenCoinOfferButton>();
}

}  // namespace

void AddRewardPopupPictures(PictureManifest& pictures) {
  pictures.Add({"popup_energy", "popup_coins", "icon_video", "button_coin_offer"});
}

void BuildRewardPopups(engine::Scene& scene) {
  engine::Node& layer = LayerNode(scene, Layer::Popups);
  BuildEnergyOffer(layer);
  BuildCoinReward(layer);
  BuildCoinOfferButton(scene);
}

}  // namespace Tavrix::Scene
