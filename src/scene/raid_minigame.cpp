#include "scene/raid_minigame.h"

#include <string>

#include "engine/scene/node.h"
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
  style.outline = size / 12;
  style.outline_color = outline;
  return style;
}

engine::Image& Picture(engine::Node& node, const char* picture) {
  auto& image = node.AddComponent<engine::Image>(picture);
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
  // Hangs from the top: the ribbon, then the hint under it.
  engine::Node& banner = layer.AddChild(name);
  banner.SetFixed({0.5f, 1}, {1000, 400}, {0, -110});
  banner.SetPivot({0.5f, 1});
  engine::Node& ribbon = banner.AddChild("ribbon");
  ribbon.SetFixed({0.5f, 1}, {960, 280});
  ribbon.SetPivot({0.5f, 1});
  Picture(ribbon, picture);
  Label(ribbon, "title", {560, 130}, {0, 16}, title, Display(100, outline));
  Label(banner, "hint", {1000, 80}, {0, 60 - 400 * 0.5f}, hint, Display(48, outline));
  banner.SetActive(false);
  return banner;
}

void AddRaidHud(engine::Node& hud) {
  // The target: who is raided and the most the raid can bring.
  engine::Node& target = hud.AddChild("raid_target");
  target.SetFixed({0.5f, 1}, {760, 220}, {0, -540});
  target.SetPivot({0.5f, 1});
  Picture(target, "raid_target_plate");
  auto& targetHelper = target.AddComponent<Raid::RaidTargetHelper>();
  engine::TextStyle name = Kit::Body();
  name.size = 48;
  name.bold = true;
  name.wrap = false;
  targetHelper.namelabel = &Label(target, "raid_target_name", {500, 70}, {90, 37}, "", name);
  engine::TextStyle reward = Kit::Counter();
  reward.color = GOLD_TEXT;
  targetHelper.rewardLabel = &Label(target, "raid_target_reward", {500, 80}, {90, -42}, "", reward);

  // The coins found so far.
  engine::Node& stole = hud.AddChild("raid_stole");
  stole.SetFixed({0, 0}, {600, 160}, {360, 250});
  Picture(stole, "raid_stole_plate");
  auto& stoleHelper = stole.AddComponent<Raid::RaidStoleHelper>();
  engine::TextStyle count = Display(64);
  count.color = GOLD_TEXT;
  stoleHelper.stoleText = &Label(stole, "raid_stole_text", {420, 100}, {70, 6}, "0", count);

  // The digs used: a dim slot per dig, its mark shown once used.
  engine::Node& tries = hud.AddChild("raid_tries");
  tries.SetFixed({1, 0}, {420, 140}, {-250, 250});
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
  pieces.raidBanner =
      &Banner(layer, "raid_banner_raid", "minigame_banner_raid", Kit::Key("minigame.raid.title"),
              Kit::Key("minigame.raid.hint"), RAID_DARK);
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
  const MinigamePieces pieces = BuildMinigamePieces(holder);
  helper.attackObjs = {pieces.attackBanner};
  helper.raidObjs = {pieces.raidBanner, pieces.raidHud};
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
