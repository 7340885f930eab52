#include "scene/map_screen.h"

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/safe_area.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "views/map/anim_build.h"
#include "views/map/attack_news_popup.h"
#include "views/map/building_scene_helper.h"
#include "views/map/building_upgrade_popup.h"
#include "views/map/building_upgrade_popup_item.h"
#include "views/map/finish_map_popup.h"
#include "views/map/icon_build_show.h"
#include "views/map/open_upgrade_popup_btn.h"
#include "views/map/stars_helper.h"
#include "views/map/village_taps.h"
#include "kit/builders.h"
#include "kit/key_button.h"
#include "kit/style.h"
#include "kit/layers.h"
#include "views/map/map_carousel.h"
#include "views/map/map_picture_bounds.h"
#include "kit/popup_motion.h"

namespace Tavrix::Scene {
namespace {

// Bottom-left anchored placement in the host's space (canvas units, y up).
constexpr std::string_view HEADER_STAR_COUNTER = "/header/counters/star_counter";
// The point of build_hammer's picture its grip is at (fractions, y up).
constexpr engine::PointF HAMMER_GRIP{171.0f / 256, 1 - 188.0f / 256};

// Bottom-left anchored placement in the host's space (canvas units, y up).
engine::Node& Place(engine::Node& node, engine::PointF at) {
  node.SetAnchors({0, 0}, {0, 0});
  node.SetAnchoredPosition(at);
  return node;
}

// An upgrade row, 960 x 250: the building's frames on the left (now, arrow,
// after the purchase), the name across the top of the rest, the stars and
// the price under it on the left and the button (or the max mark) on the
// right, below the name.
constexpr float ROW_W = 960;
constexpr float ROW_H = 250;
constexpr float ROW_GAP = 12;
constexpr float SLOT = 196;
constexpr float LEFT_FRAME_X = -370;
constexpr float RIGHT_FRAME_X = -110;
constexpr float ROW_BUTTON_X = 362;
constexpr float ROW_BUTTON_Y = -40;

BuildingUpgradePopupItem* MakeRow(engine::Node& rows, int index) {
  engine::Node& node = rows.AddChild("upgrade_row_" + std::to_string(index));
  node.SetFixed({0.5f, 1}, {ROW_W, ROW_H}, {0, -ROW_H / 2 - index * (ROW_H + ROW_GAP)});
  node.AddComponent<engine::Image>("upgrade_row");
  auto& row = node.AddComponent<BuildingUpgradePopupItem>();

  // A frame, and the building's picture in it.
  const auto side = [&](const char* name, float x) -> engine::Image& {
    engine::Node& box = node.AddChild(name);
    box.SetFixed({0.5f, 0.5f}, {SLOT, SLOT}, {x, 0});
    box.AddComponent<engine::Image>("upgrade_slot");
    engine::Node& picture = box.AddChild("picture");
    picture.SetFixed({0.5f, 0.5f}, {SLOT, SLOT});
    auto& image = picture.AddComponent<engine::Image>();
    image.SetPreserveAspect(true);
    return image;
  };
  row.leftImage = &side("left", LEFT_FRAME_X);
  row.leftBox = row.leftImage->GetNode().Parent();
  row.leftObjPoint = row.leftBox;
  row.betweenArrow = &Kit::Icon(node, "arrow", "icon_arrow_right", {60, 60});
  row.betweenArrow->SetAnchoredPosition({(LEFT_FRAME_X + RIGHT_FRAME_X) / 2, 0});
  row.rightImage = &side("right", RIGHT_FRAME_X);
  row.rightBox = row.rightImage->GetNode().Parent();
  row.rightObjPoint = row.rightBox;
  row.fitPicture = [](engine::Image& image) { FitBuildingPicture(image, {SLOT, SLOT}, 0.86f); };

  engine::TextStyle nameStyle = Kit::Body();
  nameStyle.bold = true;
  nameStyle.size = 48;
  nameStyle.h_align = engine::HAlign::Left;
  engine::Node& name = Kit::Label(node, "name", "", nameStyle, {450, 64});
  name.SetAnchoredPosition({241, 78});
  row.nameLabel = name.GetComponent<engine::TextLabel>();
  row.nameLabel->SetMinFontSize(32);
  row.details.push_back(&name);
  for (int i = 0; i < 5; ++i) {
    row.stars.push_back(&Kit::Icon(node, "star_" + std::to_string(i),
                                   BuildingUpgradePopupItem::EMPTY_STAR_PICTURE, {48, 48}));
    row.stars.back()->SetAnchoredPosition({38 + i * 48.0f, 22});
    row.details.push_back(row.stars.back());
  }
  // The coin goes with the price: both hide at the last level.
  engine::TextStyle priceStyle = Kit::Counter();
  priceStyle.color = Kit::Palette::TextDark;
  priceStyle.outline = 0;
  priceStyle.size = 50;
  priceStyle.h_align = engine::HAlign::Left;
  engine::Node& price = Kit::Label(node, "price", "0", priceStyle, {170, 70});
  price.SetAnchoredPosition({157, -56});
  price.GetComponent<engine::TextLabel>()->SetMinFontSize(34);
  Kit::Icon(price, "coin", "coin", {54, 54}).SetAnchoredPosition({-117, 0});
  row.priceLabel = price.GetComponent<engine::TextLabel>();
  row.details.push_back(&price);
  // A lone frame stands where the left one does; the details then close up
  // to it as they do to the right frame.
  row.loneFrameShift = RIGHT_FRAME_X - LEFT_FRAME_X;

  engine::Node& buy = Kit::MakeButton(node, "upgrade_row_" + std::to_string(index) + "_buy", {230, 120},
                                      Kit::ButtonLook::Green, Kit::Key(BuildingUpgradePopupItem::TEXT_BUY));
  buy.SetAnchoredPosition({ROW_BUTTON_X, ROW_BUTTON_Y});
  row.buyBtn = buy.GetComponent<engine::Button>();
  row.buyBtnText = buy.Find("label")->GetComponent<engine::TextLabel>();
  // The row leaves the button little room: its word may shrink to the
  // smallest text size.
  row.buyBtnText->SetMinFontSize(34);
  row.enabledBuySprite = "button_green";
  row.disabledBuySprite = "button_gray";

  engine::Node& max = node.AddChild("max");
  max.SetFixed({0.5f, 0.5f}, {220, 96}, {ROW_BUTTON_X, ROW_BUTTON_Y});
  max.AddComponent<engine::Image>("upgrade_max");
  Kit::Label(max, "label", Kit::Key("upgrade.max"), Kit::ButtonText(), {190, 76}).SetAnchoredPosition({0, 4});
  row.maxLableObj = &max;
  return &row;
}

}  // namespace

void BuildMapScreen(engine::Scene& scene) {
  engine::Node& host = LayerNode(scene, Layer::Game);
  // The village keeps the whole canvas (its map reaches up behind a notch);
  // its counters and buttons keep to the safe area.
  engine::Node& village = host.AddChild("village");
  village.AddComponent<engine::BehindNotch>();
  engine::Node& space = village.AddChild("village_space");
  space.SetStretch();
  space.SetPivot({0, 0});
  auto& holder = village.AddComponent<BuildingSceneHelper>();
  village.AddComponent<VillageTaps>().surface = &LayerNode(scene, Layer::Swipe);
  BuildVillageHud(host, space, scene.Find(HEADER_STAR_COUNTER));

  engine::Node& results = LayerNode(scene, Layer::Results);
  engine::Node& finish = results.AddChild("finish_map_popup");
  BuildFinishMapPopup(finish);
  holder.finishMapPopup = finish.GetComponent<FinishMapPopup>();
  BuildAttackNewsPopup(results.AddChild("attack_news"));

  BuildUpgradePopup(LayerNode(scene, Layer::Upgrade).AddChild("upgrade_popup"));
  BuildMapCarousel(LayerNode(scene, Layer::Windows).AddChild("map_carousel"));
}

void BuildVillageHud(engine::Node& host, engine::Node& villageSpace, engine::Node* starCounter) {
  engine::Node& hud = host.AddChild("map_hud");
  hud.SetStretch();

  // The coin-offer button's place, bottom-left: the coins themselves show in
  // the header.
  Place(hud.AddChild("coin_offer_slot"), {150, 150}).SetSizeDelta({130, 130});

  // The stars fly from a bought building to the header's star counter.
  if (starCounter == nullptr) {
    engine::log::Warning("No header star counter: the village counts its stars unseen");
    starCounter = &Place(hud.AddChild("star_counter"), {150, 400});
  }
  auto& stars = starCounter->AddComponent<StarsHelper>();
  if (engine::Node* count = starCounter->Find("count")) stars.countLable = count->GetComponent<engine::TextLabel>();
  stars.villageSpace = &villageSpace;
  stars.starAnimTemplate = [](engine::Node& star) {
    star.SetFixed({0.5f, 0.5f}, {120, 120});
    star.AddComponent<engine::Image>("icon_star").SetPreserveAspect(true);
  };

  engine::Node& build = Place(hud.AddChild("build_button"), {900, 200});
  build.SetSizeDelta({270, 270});
  build.AddComponent<engine::Image>("button_build").SetRaycastTarget(true);
  build.AddComponent<engine::Button>();
  build.AddComponent<Kit::PressFeedback>();
  build.AddComponent<OpenUpgradePopupBtn>();

  // The hammer lies on the button's face (its picture shares the button's
  // frame) and knocks on it, turning about its grip; the badge goes over it.
  engine::Node& hammer = build.AddChild("hammer");
  hammer.SetStretch();
  hammer.SetPivot(HAMMER_GRIP);
  hammer.AddComponent<engine::Image>("build_hammer").SetRaycastTarget(false);
  // The knocks loop all the time the village is idle; at this rate they
  // read the same and cost a third of the redraws.
  hammer.SetIdleFrameRate(20);
  build.AddComponent<AnimBuild>().Hammer = &hammer;

  engine::Node& badge = Kit::Icon(build, "badge", "badge_dot", {84, 84});
  badge.SetAnchoredPosition({100, 100});
  badge.AddComponent<IconBuildShow>();
}

void BuildUpgradePopup(engine::Node& root) {
  root.SetStretch();
  root.SetActive(false);
  auto& popup = root.AddComponent<BuildingUpgradePopup>();
  engine::Node& backdrop = Kit::Backdrop(root);
  backdrop.AddComponent<engine::Button>().AddListener([&popup] { popup.Close(); });
  engine::Node& panel = Kit::Panel(root, "panel", {1020, 1560});
  panel.SetAnchoredPosition({0, -20});
  Kit::Label(panel, "title", Kit::Key("upgrade.title"), Kit::Title(), {700, 130}).SetAnchoredPosition({0, 690});
  engine::Node& close = Kit::MakeButton(panel, "upgrade_close", {140, 140}, Kit::ButtonLook::Close);
  close.SetAnchoredPosition({450, 720});
  close.GetComponent<engine::Button>()->AddListener([&popup] { popup.Close(); });
  engine::Node& rows = panel.AddChild("rows");
  rows.SetFixed({0.5f, 0.5f}, {960, 1330}, {0, -60});
  popup.makeRow = [&rows](int index) { return MakeRow(rows, index); };
  // The mark around the row of a building tapped in the village.
  engine::Node& focus = rows.AddChild("focus_frame");
  focus.SetFixed({0.5f, 1}, {ROW_W + 40, ROW_H + 40}, {0, -ROW_H / 2});
  focus.AddComponent<engine::Image>("upgrade_row_focus").SetRaycastTarget(false);
  focus.SetActive(false);
  popup.focusFrame = &focus;
  root.AddComponent<Kit::PopupMotion>();
}

void BuildFinishMapPopup(engine::Node& root) {
  root.SetStretch();
  root.SetActive(false);
  auto& popup = root.AddComponent<FinishMapPopup>();
  Kit::Backdrop(root);
  engine::Node& panel = Kit::Panel(root, "panel", {920, 1180});
  Kit::Icon(panel, "trophy", "popup_map_complete", {480, 480}).SetAnchoredPosition({0, 130});
  Kit::Label(panel, "title", Kit::Key("map_complete.title"), Kit::Title(), {840, 140}).SetAnchoredPosition({0, 480});
  Kit::Label(panel, "text", Kit::Key("map_complete.text"), Kit::Body(), {780, 200})
      .SetAnchoredPosition({0, -190});
  engine::Node& close = Kit::MakeButton(panel, "finish_close", {460, 150}, Kit::ButtonLook::Green, Kit::Key("map_complete.continue"));
  close.SetAnchoredPosition({0, -420});
  close.AddComponent<Kit::KeyButton>("escape");
  popup.closeBtn = close.GetComponent<engine::Button>();
  root.AddComponent<Kit::PopupMotion>();
}

void BuildAttackNewsPopup(engine::Node& host) {
  host.SetStretch();
  auto& news = host.AddComponent<AttackNewsPopup>();
  engine::Node& root = host.AddChild("attack_news_popup");
  root.SetStretch();
  root.SetActive(false);
  news.popup = &root;
  Kit::Backdrop(root);
  constexpr engine::SizeF PANEL{920, 1180};
  engine::Node& panel = Kit::Panel(root, "panel", PANEL);
  engine::Node& title = Kit::Label(panel, "title", "", Kit::Title(), Kit::POPUP_TITLE_SIZE);
  title.SetAnchoredPosition({0, PANEL.h / 2 - 120});
  news.titleLabel = title.GetComponent<engine::TextLabel>();
  engine::Node& close = Kit::MakeButton(panel, "attack_news_close", {130, 130}, Kit::ButtonLook::Close);
  close.SetAnchoredPosition(Kit::CloseCorner(PANEL));
  news.closeBtn = close.GetComponent<engine::Button>();
  news.smashedArt = &Kit::Icon(panel, "smashed", "slot_symbol_attack", {340, 340});
  news.smashedArt->SetAnchoredPosition({0, 220});
  news.blockedArt = &Kit::Icon(panel, "blocked", "icon_shield", {340, 340});
  news.blockedArt->SetAnchoredPosition({0, 220});
  engine::Node& text = Kit::Label(panel, "text", "", Kit::Body(), {820, 330});
  text.SetAnchoredPosition({0, -150});
  news.textLabel = text.GetComponent<engine::TextLabel>();
  engine::Node& action = Kit::MakeButton(panel, "attack_news_action", {460, 150}, Kit::ButtonLook::Green,
                                         Kit::Key(AttackNewsPopup::OK_TEXT));
  action.SetAnchoredPosition({0, -440});
  news.actionBtn = action.GetComponent<engine::Button>();
  news.actionLabel = action.Find("label")->GetComponent<engine::TextLabel>();
  root.AddComponent<Kit::PopupMotion>();
}

}  // namespace Tavrix::Scene
