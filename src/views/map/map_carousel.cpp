#include "views/map/map_carousel.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_area.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "views/map/map_scroll_helper.h"
#include "views/map/map_scroll_object_helper.h"
#include "kit/builders.h"
#include "kit/style.h"
#include "kit/popup_motion.h"

namespace Tavrix::Scene {
namespace {

constexpr float LIST_W = 860;
constexpr float LIST_H = 1180;
// Where the selected card's centre rests, above the list's bottom edge.
constexpr float FOCUS_Y = CAROUSEL_CARD_H / 2 + 40;

engine::Image& Picture(engine::Node& node, const std::string& picture, bool raycast = false) {
  auto& image = node.AddComponent<engine::Image>(picture);
  image.SetRaycastTarget(raycast);
  return image;
}

MapScrollObjectHelper* MakeCard(engine::Node& content, int index) {
  engine::Node& card = content.AddChild("map_item_" + std::to_string(index));
  card.SetAnchors({0.5f, 0}, {0.5f, 0});
  card.SetSizeDelta({CAROUSEL_CARD_W, CAROUSEL_CARD_H});
  card.SetAnchoredPosition({0, FOCUS_Y + index * CAROUSEL_SPACING});
  auto& item = card.AddComponent<MapScrollObjectHelper>();
  engine::Node& picture = card.AddChild("picture");
  picture.SetStretch();
  item.image = &Picture(picture, "", true);  // taps on the card select it
  engine::Node& progress = card.AddChild("progress");
  progress.SetStretch();
  item.progressImage = &Picture(progress, "carousel_progress");
  item.progressImage->SetFillMethod(engine::FillMethod::Vertical);
  engine::Node& lock = card.AddChild("lock");
  lock.SetStretch();
  Picture(lock, "carousel_lock_tint").SetColor({40, 30, 60, 120});
  engine::Node& padlock = lock.AddChild("padlock");
  padlock.SetFixed({0.5f, 0.5f}, {220, 220});
  Picture(padlock, "icon_lock");
  item.lockObject = &lock;
  item.padlock = &padlock;
  // The map's name on a pill across the card's lower edge, over the lock's
  // shade, so locked maps are named too.
  engine::Node& title = Kit::Panel(card, "title", {540, 104}, "panel_counter", false);
  title.SetAnchors({0.5f, 0}, {0.5f, 0});
  title.SetAnchoredPosition({0, 14});
  engine::Node& name = Kit::Label(title, "name", "", Kit::Counter(), {500, 90});
  name.SetAnchoredPosition({0, 2});
  item.titleLabel = name.GetComponent<engine::TextLabel>();
  // Long Russian names, drawn in DejaVu, need the smaller sizes.
  item.titleLabel->SetMinFontSize(36);
  // The content grows to hold every card, the first and the last reaching
  // the focus.
  content.SetSizeDelta({0, LIST_H + index * CAROUSEL_SPACING});
  return &item;
}

engine::Button& ArrowButton(engine::Node& root, const char* name, const char* picture, engine::PointF at) {
  engine::Node& node = Kit::MakeButton(root, name, {170, 170}, Kit::ButtonLook::Blue);
  node.SetAnchoredPosition(at);
  Kit::Icon(node, "arrow", picture, {110, 110});
  return *node.GetComponent<engine::Button>();
}

}  // namespace

MapScrollHelper& BuildMapCarousel(engine::Node& root) {
  root.SetStretch();
  // Hidden before its parts are added: the list wakes on its first opening,
  // fully wired.
  root.SetActive(false);
  engine::Node& backdrop = root.AddChild("backdrop");
  backdrop.SetStretch();
  Picture(backdrop, "", true).SetColor({20, 12, 40, 170});
  auto& close_on_backdrop = backdrop.AddComponent<engine::Button>();

  engine::Node& frame = root.AddChild("frame");
  frame.SetFixed({0.5f, 0.5f}, {1000, 1500}, {0, -40});
  Picture(frame, "carousel_frame", true);  // taps on the frame stay in the window

  engine::Node& list = root.AddChild("carousel_list");
  list.SetFixed({0.5f, 0.5f}, {LIST_W, LIST_H}, {0, -40});
  list.SetClipChildren(true);
  list.AddComponent<engine::HitArea>();
  auto& view = list.AddComponent<engine::ScrollView>();
  engine::Node& content = list.AddChild("content");
  content.SetAnchors({0, 0}, {1, 0});
  content.SetPivot({0.5f, 0});
  content.SetSizeDelta({0, LIST_H});
  view.SetContent(&content);
  auto& carousel = list.AddComponent<MapScrollHelper>();
  carousel.focusY = FOCUS_Y - LIST_H / 2;
  carousel.window = &root;
  carousel.makeItem = MakeCard;
  carousel.nextBtn = &ArrowButton(root, "carousel_next", "icon_arrow_up", {0, 690});
  carousel.previosBtn = &ArrowButton(root, "carousel_previous", "icon_arrow_down", {0, -770});
  engine::Node& closeNode = Kit::MakeButton(root, "carousel_close", {150, 150}, Kit::ButtonLook::Close);
  closeNode.SetAnchoredPosition({440, 670});
  engine::Button& close = *closeNode.GetComponent<engine::Button>();
  engine::Node* window = &root;
  close.AddListener([window] { Kit::HidePopup(*window); });
  close_on_backdrop.AddListener([window] { Kit::HidePopup(*window); });
  root.AddComponent<Kit::PopupMotion>();
  return carousel;
}

}  // namespace Tavrix::Scene
