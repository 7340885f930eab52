/*
 * Builds a full-screen ad as a tree of nodes under the root it is given and registers that builder
 * as a template. The template's Variant picks a row of a constant table, which supplies the text
 * keys, the three pictures and the goal of the action button. The backdrop comes first, then the
 * card, the corner controls and the bottom controls, so later nodes lie over earlier ones. At the
 * end an AdCard component receives the controls it has to run; nothing here counts down or opens a
 * screen.
 */
#include "scene/shell_ad_card.h"

#include <array>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "kit/builders.h"
#include "kit/key_button.h"
#include "kit/prefab_registry.h"
#include "views/ui/ad_card.h"

namespace Tavrix::Scene {
namespace {

// One row of the ad table. title, body and action are text keys resolved through Kit::Key, while
// pictures holds picture names, shown left to right.
struct HouseAd {
  const char* title;
  const char* body;
  std::array<const char*, 3> pictures;
  const char* action;
  UI::AdCard::Goal goal;  // where the action button goes
};

// The row order is what Variant selects, so moving a row changes which ad a given Variant shows. A
// new row also needs the array's count raised.
constexpr std::array<HouseAd, 3> HOUSE_ADS{{
    {"ad.wheel.title", "ad.wheel.body", {"coin", "wheel_disk", "coin"}, "ad.wheel.action", UI::AdCard::Goal::Wheel},
    {"ad.village.title", "ad.village.body", {"icon_hammer", "coin", "icon_map"}, "ad.village.action", UI::AdCard::Goal::Village},
    {"ad.raid.title", "ad.raid.body", {"raid_dig_spot", "slot_symbol_raid", "coin"}, "ad.raid.action", UI::AdCard::Goal::Slot},
}};

void BuildAdCard(engine::Node& root, const PrefabArgs& args) {
  // The remainder keeps the index inside the table whatever Variant holds: 4 gives 4 % 3 = 1, the
  // village ad. A negative Variant becomes a large unsigned number first, so it stays in range too
  // but does not count back from the end.
  const HouseAd& ad = HOUSE_ADS[static_cast<size_t>(args.Variant) % HOUSE_ADS.size()];
  root.SetStretch();
  // The night sky between machine and wheel at its own proportions, its
  // clouds along the bottom edge; above it the base has the sky's top colour
  // and catches every tap.
  auto& base = root.AddComponent<engine::Image>();
  base.SetColor({26, 18, 64, 255});
  base.SetRaycastTarget(true);
  engine::Node& sky = root.AddChild("sky");
  sky.SetAnchors({0, 0}, {1, 0});
  sky.SetPivot({0.5f, 0});
  sky.SetSizeDelta({0, 1400});
  sky.AddComponent<engine::Image>("band_slot_fortune");
  // A few sparkles in the plain sky above it.
  constexpr std::array<std::array<float, 3>, 6> SPARKLES{
      {{140, -250, 54}, {420, -150, 40}, {700, -300, 60}, {960, -420, 44}, {260, -470, 36}, {820, -140, 34}}};
  for (size_t i = 0; i < SPARKLES.size(); ++i) {
    // x runs from the left edge and y from the top edge, hence the negative values; side is both
    // width and height. The top-left anchors set below must stay in step with this.
    const auto [x, y, side] = SPARKLES[i];
    engine::Node& sparkle = Kit::Icon(root, "sparkle" + std::to_string(i), "fx_sparkle", {side, side});
    sparkle.SetAnchors({0, 1}, {0, 1});
    sparkle.SetAnchoredPosition({x, y});
    sparkle.SetAlpha(0.8f);
  }

  engine::Node& tag = Kit::Panel(root, "tag", {200, 80}, "panel_counter", false);
  tag.GetComponent<engine::Image>()->SetSlice(46, 38);
  tag.SetAnchors({0, 1}, {0, 1});
  tag.SetAnchoredPosition({110, -110});
  Kit::Label(tag, "text", Kit::Key("ad.tag"), Kit::Caption(), {170, 60})
      .GetComponent<engine::TextLabel>()
      ->SetColor({255, 255, 255, 255});

  engine::Node& card = Kit::Panel(root, "card", {900, 1040});
  card.SetAnchoredPosition({0, 60});
  auto& card_button = card.AddComponent<engine::Button>();
  Kit::Label(card, "title", Kit::Key(ad.title), Kit::Title(), {860, 140}).SetAnchoredPosition({0, 390});
  for (int i = 0; i < 3; ++i) {
    engine::Node& icon = Kit::Icon(card, "picture" + std::to_string(i), ad.pictures[static_cast<size_t>(i)],
                                   i == 1 ? engine::SizeF{300, 300} : engine::SizeF{210, 210});
    // The offsets come out as -270, 0 and 270. The middle picture reaches 150 units to each side
    // and the outer ones begin at 270 - 105 = 165, which leaves a gap of 15; a larger middle
    // picture needs a wider step.
    icon.SetAnchoredPosition({(i - 1) * 270.f, i == 1 ? 110.f : 70.f});
  }
  Kit::Label(card, "body", Kit::Key(ad.body), Kit::Body(), {760, 180}).SetAnchoredPosition({0, -170});
  engine::Node& action = Kit::MakeButton(card, "action", {520, 160}, Kit::ButtonLook::Green, Kit::Key(ad.action));
  action.SetAnchoredPosition({0, -380});

  engine::Node& timer = Kit::Panel(root, "countdown", {130, 130}, "panel_counter", false);
  timer.GetComponent<engine::Image>()->SetSlice(46, 60);
  timer.SetAnchors({1, 1}, {1, 1});
  timer.SetAnchoredPosition({-110, -110});
  engine::Node& seconds = Kit::Label(timer, "seconds", "5", Kit::Counter(), {110, 100});
  engine::Node& close = Kit::MakeButton(root, "close", {130, 130}, Kit::ButtonLook::Close);
  close.SetAnchors({1, 1}, {1, 1});
  // The same corner, offset and size as the countdown, so that one can stand in for the other.
  // Added later, this button lies on top when both are active.
  close.SetAnchoredPosition({-110, -110});
  // Before the end the countdown itself closes the ad (early: no reward).
  timer.AddComponent<engine::Button>();
  // Escape is tied to the countdown's node, so it acts through the same button as a tap on the
  // countdown.
  timer.AddComponent<Kit::KeyButton>("escape");

  // Under the card the clouds are pale: the hint is in the dark body colour.
  engine::TextStyle hint_style = Kit::Body();
  hint_style.bold = true;
  engine::Node& hint = Kit::Label(root, "hint", "", hint_style, {900, 90});
  hint.SetAnchors({0.5f, 0}, {0.5f, 0});
  hint.SetAnchoredPosition({0, 330});
  engine::Node& next = Kit::MakeButton(root, "continue", {520, 150}, Kit::ButtonLook::Blue, Kit::Key("ad.continue"));
  next.SetAnchors({0.5f, 0}, {0.5f, 0});
  next.SetAnchoredPosition({0, 190});

  // Added once the nodes exist, because the fields below point into the finished tree.
  auto& component = root.AddComponent<UI::AdCard>();
  component.Timer = &timer;
  component.Countdown = seconds.GetComponent<engine::TextLabel>();
  component.CloseControl = &close;
  // CloseButton is the button on the countdown, not the one on the "close" node; that node goes in
  // as CloseControl and gets its own listener below.
  component.CloseButton = timer.GetComponent<engine::Button>();
  component.ContinueButton = next.GetComponent<engine::Button>();
  component.CardButton = &card_button;
  component.Hint = hint.GetComponent<engine::TextLabel>();
  component.ActionButton = action.GetComponent<engine::Button>();
  component.Destination = ad.goal;
  // component is itself a reference, so the capture refers to the AdCard on the root and stays
  // valid after this function returns. The listener relies on the card living as long as the
  // button, and both belong to the same tree.
  close.GetComponent<engine::Button>()->AddListener([&component] { component.Close(); });
}

}  // namespace

void AddAdCardTemplate(PrefabRegistry& templates) { templates.Register("AdCard", &BuildAdCard); }
}  // namespace Tavrix::Scene
