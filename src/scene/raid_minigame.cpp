#include "scene/raid_minigame.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/safe_area.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_area.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "views/raid/raid_attack_scene_helper.h"
#include "views/raid/raid_finish_popup.h"
#include "views/raid/raid_stole_helper.h"
#include "views/raid/raid_target_helper.h"
#include "views/raid/raid_trys_count_helper.h"
#include "kit/builders.h"
#include "kit/key_button.h"
#include "kit/style.h"
#include "kit/layers.h"
#include "kit/picture_manifest.h"

namespace Tavrix::Scene {
namespace {

constexpr engine::Color GOLD_TEXT{255, 223, 110, 255};
constexpr engine::Color ATTACK_DARK{140, 31, 22, 255};
constexpr engine::Color RAID_DARK{77, 35, 145, 255};

// The display face at `size`, outlined in `outline`.
engine::TextStyle Display(float size, engine::Color outline = Kit::Palette::TextOutline) {
  engine::TextStyle style = Kit::Title();
  style.size = size;
  // The outline grows with the type: size 48 gets 4 units, size 100 about 8.3.
  style.outline = size / 12;
  style.outline_color = outline;
  return style;
}

engine::Image& Picture(engine::Node& node, const char* picture) {
  auto& image = node.AddComponent<engine::Image>(picture);
  // These pictures are decoration; as raycast targets they would take taps meant for what lies
  // under them, such as the rival's buildings below a banner.
  image.SetRaycastTarget(false);
  return image;
}

// A label of the kit (shrinks to fit) at `at`; `text` is a std::string
// (shown as it is) or a TextRef (a text by key).
template <typename Text>
engine::TextLabel& Label(engine::Node& parent, const char* name, engine::SizeF size, engine::PointF at,
                         const Text& text, const engine::TextStyle& style) {
  engine::Node& node = Kit::Label(parent, name, text, style, size);
  node.SetAnchoredPosition(at);
  return *node.GetComponent<engine::TextLabel>();
}

engine::Node& Banner(engine::Node& layer, const char* name, const char* picture, const TextRef& title, const TextRef& hint,
                     engine::Color outline) {
  // The ribbon hangs from the top; the hint (when there is one) waits at the
  // bottom edge, clear of the rival's buildings and their targets.
  engine::Node& banner = layer.AddChild(name);
  banner.SetStretch();
  engine::Node& ribbon = banner.AddChild("ribbon");
  ribbon.SetFixed({0.5f, 1}, {960, 280}, {0, -30});
  ribbon.SetPivot({0.5f, 1});
  Picture(ribbon, picture);
  Label(ribbon, "title", {560, 130}, {0, 16}, title, Display(100, outline));
  if (!hint.key.empty()) {
    engine::Node& line = Label(banner, "hint", {1000, 80}, {0, 0}, hint, Display(48, outline)).GetNode();
    line.SetFixed({0.5f, 0}, {1000, 80}, {0, 110});
  }
  banner.SetActive(false);
  return banner;
}

void AddRaidHud(engine::Node& hud) {
  // The target: who is raided and the most the raid can bring.
  // A slim plate right under the ribbon, so the rival's top building stays
  // in sight.
  engine::Node& target = hud.AddChild("raid_target");
  target.SetFixed({0.5f, 1}, {860, 120}, {0, -320});
  target.SetPivot({0.5f, 1});
  Picture(target, "panel_counter");
  auto& targetHelper = target.AddComponent<Raid::RaidTargetHelper>();
  engine::TextStyle name = Kit::Body();
  name.size = 48;
  name.bold = true;
  name.wrap = false;
  name.color = Kit::Palette::TextLight;
  targetHelper.namelabel = &Label(target, "raid_target_name", {480, 80}, {-160, 2}, "", name);
  engine::TextStyle reward = Kit::Counter();
  reward.color = GOLD_TEXT;
  targetHelper.rewardLabel = &Label(target, "raid_target_reward", {300, 90}, {250, 2}, "", reward);

  // The coins found so far.
  engine::Node& stole = hud.AddChild("raid_stole");
  // The haul and the digs in a strip along the bottom edge, below the
  // rival's lowest dig spot.
  stole.SetFixed({0, 0}, {560, 150}, {320, 95});
  Picture(stole, "raid_stole_plate");
  auto& stoleHelper = stole.AddComponent<Raid::RaidStoleHelper>();
  engine::TextStyle count = Display(64);
  count.color = GOLD_TEXT;
  stoleHelper.stoleText = &Label(stole, "raid_stole_text", {420, 100}, {70, 6}, "0", count);

  // The digs used: a dim slot per dig, its mark shown once used.
  engine::Node& tries = hud.AddChild("raid_tries");
  tries.SetFixed({1, 0}, {420, 140}, {-250, 95});
  auto& trysHelper = tries.AddComponent<Raid::RaidTrysCountHelper>();
  for (int i = 0; i < 3; ++i) {
    const float x = -136.0f + 136.0f * static_cast<float>(i);
    engine::Node& slot = tries.AddChild("raid_try_slot_" + std::to_string(i));
    slot.SetFixed({0.5f, 0.5f}, {124, 124}, {x, 0});
    Picture(slot, "raid_try_mark").SetColor({70, 50, 110, 150});
    engine::Node& mark = tries.AddChild("raid_try_" + std::to_string(i));
    mark.SetFixed({0.5f, 0.5f}, {124, 124}, {x, 0});
    Picture(mark, "raid_try_mark");
    mark.SetActive(false);
    trysHelper.tryObjs.push_back(&mark);
  }
}

}  // namespace

void AddRaidPictures(PictureManifest& pictures) {
  pictures.Add({"minigame_banner_attack", "minigame_banner_raid", "raid_target_plate", "raid_try_mark",
                "raid_stole_plate", "popup_raid_finish", "wheel_button"});
}

MinigamePieces BuildMinigamePieces(engine::Node& layer) {
  MinigamePieces pieces;
  pieces.attackBanner = &Banner(layer, "raid_banner_attack", "minigame_banner_attack", Kit::Key("minigame.attack.title"),
                                Kit::Key("minigame.attack.hint"), ATTACK_DARK);
  // The raid's own line under its ribbon is the target plate; its digs
  // left show at the bottom.
  pieces.raidBanner =
      &Banner(layer, "raid_banner_raid", "minigame_banner_raid", Kit::Key("minigame.raid.title"), {}, RAID_DARK);
  engine::Node& hud = layer.AddChild("raid_hud");
  hud.SetStretch();
  AddRaidHud(hud);
  hud.SetActive(false);
  pieces.raidHud = &hud;
  return pieces;
}

Raid::RaidAttackSceneHelper& BuildRivalHolder(engine::Node& layer) {
  engine::Node& holder = layer.AddChild("raid_attack_scene");
  holder.SetStretch();
  auto& helper = holder.AddComponent<Raid::RaidAttackSceneHelper>();
  // Catches every tap that misses the rival's targets: the header and the
  // screens under the layer cannot be used during a mini-game.
  engine::Node& blocker = holder.AddChild("raid_no_click");
  blocker.SetStretch();
  blocker.AddComponent<engine::HitArea>();
  blocker.SetActive(false);
  helper.noClickObj = &blocker;
  // The banners and the haul keep below a notch; the rival's village fills
  // the canvas.
  engine::Node& safe = holder.AddChild("raid_safe");
  safe.AddComponent<engine::SafeArea>();
  const MinigamePieces pieces = BuildMinigamePieces(safe);
  helper.attackObjs = {pieces.attackBanner};
  helper.raidObjs = {pieces.raidBanner, pieces.raidHud};
  // Over everything in the holder: refuses taps while the cut into or out
  // of the mini-game runs.
  engine::Node& guard = holder.AddChild("minigame_guard");
  guard.SetStretch();
  guard.AddComponent<engine::HitArea>();
  guard.SetActive(false);
  helper.transitionGuard = &guard;
  return helper;
}

Raid::RaidFinishPopup& BuildRaidFinishPopup(engine::Node& layer) {
  engine::Node& popup = layer.AddChild("raid_finish_popup");
  popup.SetStretch();
  // Its own backdrop: nothing under the popup can be tapped while it shows.
  popup.AddComponent<engine::HitArea>();
  auto& finish = popup.AddComponent<Raid::RaidFinishPopup>();

  engine::Node& panel = popup.AddChild("raid_finish_panel");
  panel.SetFixed({0.5f, 0.5f}, {900, 760}, {0, 40});
  Picture(panel, "popup_raid_finish");
  Label(panel, "raid_finish_title", {700, 110}, {0, 268}, Kit::Key("raid.finish_title"), Display(80, RAID_DARK));
  engine::TextStyle result = Kit::Body();
  result.size = 68;
  result.bold = true;
  finish.finishLable = &Label(panel, "raid_finish_label", {720, 260}, {0, 40}, "", result);

  // The wheel's green button face, so the two coin-paying buttons match.
  engine::Node& close = panel.AddChild("raid_finish_close");
  close.SetFixed({0.5f, 0.5f}, {460, 180}, {0, -230});
  close.AddComponent<engine::Image>("wheel_button");
  finish.closeBtn = &close.AddComponent<engine::Button>();
  close.AddComponent<Kit::PressFeedback>();
  close.AddComponent<Kit::KeyButton>("escape");
  Label(close, "caption", {400, 110}, {0, 12}, Kit::Key("raid.collect"), Kit::ButtonText());

  // Rests below the screen, inactive, until a mini-game ends.
  popup.SetAnchoredPosition({0, -1920});
  popup.SetActive(false);
  return finish;
}

}  // namespace Tavrix::Scene
