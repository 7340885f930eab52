// The six machine bodies SlotMachineVisual_0..5, one per map theme: the
// themed cabinet, three reels of one cell each (the reels grow to the strip
// when the controller sets them up), the reel window and pay line, the
// prize plate, the energy bar with its countdown, the bet button and the
// spin button.
//
// Fixed node names (tests and the tutorial point at them): spin_button,
// spin_button_face, spin_text, multi_button, multi_text, energy_bar,
// energy_fill, energy_count, energy_time, last_prize, last_prize_caption,
// reel_0..2.

#include "views/slot/slot_machine_visual_prefab.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/pointer_receiver.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_area.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "kit/prefab_registry.h"
#include "views/slot/slot_layout.h"
#include "views/slot/slot_text_styles.h"
#include "views/slot/slot.h"
#include "views/slot/slot_button_anim.h"
#include "views/slot/slot_machine_visual.h"
#include "views/slot/slots_drum.h"
#include "kit/localized_text.h"

namespace Tavrix::Scene {
namespace {

using namespace SlotLayout;

constexpr const char* LAST_PRIZE_CAPTION = "slot.last_prize_caption";

// Turns the raycast off so that a decorative picture never takes a press meant for the control
// around or under it. The bet button adds its image directly instead, because that image belongs
// to the pressable control.
engine::Image& Picture(engine::Node& node, const std::string& picture) {
  auto& image = node.AddComponent<engine::Image>(picture);
  image.SetRaycastTarget(false);
  return image;
}

// A label whose text shrinks to 70 % of its style size to fit, as the kit's.
engine::TextLabel& Label(engine::Node& node, const engine::TextStyle& style) {
  // Callers with a tighter or longer text replace this minimum afterwards: the prize amount (size
  // 80) goes from 56 down to 44, while the energy countdown (size 44) goes from 30.8 up to 32.
  auto& label = node.AddComponent<engine::TextLabel>("", style);
  label.SetMinFontSize(style.size * 0.7f);
  return label;
}

Slot::SlotsDrum& AddReel(engine::Node& reels, int index) {
  engine::Node& reel = reels.AddChild("reel_" + std::to_string(index));
  // Offsets count from the middle reel: index 0 gives -REEL_PITCH, 1 gives 0 and 2 gives
  // +REEL_PITCH. Another number of reels would need another centring term than the 1 here.
  reel.SetFixed({0.5f, 0.5f}, {REEL_SIZE.w, REEL_SIZE.h}, {REEL_PITCH * static_cast<float>(index - 1), 0});
  // SlotsDrum::Init lays a whole strip of cells above and below the line, so without clipping the
  // cells beyond the reel's height would show over the cabinet.
  reel.SetClipChildren(true);
  Picture(reel, "slot_reel_strip");

  engine::Node& strip = reel.AddChild("strip");
  strip.SetStretch();
  auto& drum = strip.AddComponent<Slot::SlotsDrum>();
  // Has to be set before SlotsDrum::Init, which multiplies it by the number of cells to get the
  // wrap span.
  drum.DistanceCell = CELL_DISTANCE;
  // The two points get no position here. Init moves them to plus and minus half the strip's
  // length, so a strip of 8 entries wraps at 4 cell distances above and below the line.
  drum.MinPoint = &strip.AddChild("min_point");
  drum.MaxPoint = &strip.AddChild("max_point");

  // This cell is the pattern that Init copies for the other strip entries, so whatever is added to
  // it appears on the whole strip. It must be in Slots: with an empty list Init returns without
  // setting up the reel.
  engine::Node& cell = strip.AddChild("cell_0");
  cell.SetFixed({0.5f, 0.5f}, {SYMBOL_SIZE.w, SYMBOL_SIZE.h});
  auto& slot = cell.AddComponent<Slot::Slot>();
  slot.Icon = &Picture(cell, "slot_symbol_little_coin");
  drum.Slots.push_back(&slot);
  return drum;
}

// Builds the bar and the countdown and stores in `visual` the parts that change at run time; the
// frame and the icon are fixed, so no pointer to them is kept.
void AddEnergyBar(engine::Node& root, Slot::SlotMachineVisual& visual) {
  engine::Node& bar = root.AddChild("energy_bar");
  Place(bar, ENERGY_BAR, {720, 96});
  Picture(bar, "slot_energy_bar_frame");

  engine::Node& fill = bar.AddChild("energy_fill");
  // 14 units smaller than the frame on each side (720 - 692 = 28, 96 - 68 = 28), which keeps the
  // frame's rim visible around a full bar.
  fill.SetFixed({0.5f, 0.5f}, {692, 68});
  auto& fillImage = Picture(fill, "slot_energy_bar_fill");
  fillImage.SetFillMethod(engine::FillMethod::Horizontal);
  visual.ProgressBarLostEnergy = &fillImage;

  engine::Node& icon = bar.AddChild("energy_icon");
  icon.SetFixed({0, 0.5f}, {124, 124}, {8, 0});
  Picture(icon, "slot_symbol_energy");

  engine::Node& count = bar.AddChild("energy_count");
  count.SetStretch();
  visual.CountEnergyText = &Label(count, SlotTextStyles::Counter());
  // At the bar's right end, clear of the centred "50/50".
  engine::Node& bonus = bar.AddChild("energy_bonus");
  bonus.SetFixed({1, 0.5f}, {150, 84}, {-88, 2});
  // A local copy, so the gold colours don't reach the main counter, which uses the same base
  // style.
  engine::TextStyle bonusStyle = SlotTextStyles::Counter();
  bonusStyle.color = Kit::Palette::Gold;
  bonusStyle.outline_color = Kit::Palette::GoldDark;
  visual.EnergyBonus = &Label(bonus, bonusStyle);
  visual.EnergyBonus->SetMinFontSize(36);
  // Hidden from the start, since the label has a meaning only while the energy is above the cap.
  bonus.SetActive(false);

  // A child of the root and not of the bar: it has its own ENERGY_TIME place, so moving the bar
  // doesn't move the countdown.
  engine::Node& time = root.AddChild("energy_time");
  Place(time, ENERGY_TIME, {960, 64});
  visual.TimeEnergy = &Label(time, SlotTextStyles::Caption());
  visual.TimeEnergy->SetMinFontSize(32);
}

// The amount and the caption share one rectangle on the plate, so only one of them may be visible
// at a time. Both start active, but the amount's text is empty, so a new body shows just the
// caption.
void AddLastPrize(engine::Node& root, Slot::SlotMachineVisual& visual) {
  engine::Node& plate = root.AddChild("last_prize_plate");
  Place(plate, LAST_PRIZE, {620, 150});
  Picture(plate, "slot_last_prize_plate");
  engine::Node& prize = plate.AddChild("last_prize");
  prize.SetFixed({0.5f, 0.5f}, {560, 100}, {0, 6});
  visual.LastPrize = &Label(prize, SlotTextStyles::PrizeAmount());
  visual.LastPrize->SetMinFontSize(44);
  engine::Node& caption = plate.AddChild("last_prize_caption");
  caption.SetFixed({0.5f, 0.5f}, {560, 100}, {0, 6});
  Kit::SetText(Label(caption, SlotTextStyles::PlateCaption()), Kit::Key(LAST_PRIZE_CAPTION));
  visual.LastPrizeCaption = &caption;
}

// The bet button is an ordinary Button, whereas the spin button needs pointer down and up
// separately and therefore uses a PointerReceiver.
void AddButtons(engine::Node& root, Slot::SlotMachineVisual& visual) {
  engine::Node& bet = root.AddChild("multi_button");
  Place(bet, BET_BUTTON, BET_BUTTON_SIZE);
  auto& betImage = bet.AddComponent<engine::Image>("slot_bet_button");
  visual.MultiButton = &bet.AddComponent<engine::Button>();
  visual.MultiButton->SetTargetImage(&betImage);
  engine::Node& betText = bet.AddChild("multi_text");
  betText.SetFixed({0.5f, 0.5f}, {250, 120}, {0, 8});
  visual.MultiBtnText = &Label(betText, SlotTextStyles::Button());

  // The press area stays put while the face moves.
  engine::Node& spin = root.AddChild("spin_button");
  Place(spin, SPIN_BUTTON, SPIN_BUTTON_SIZE);
  // The face picture ignores raycasts, so this area is what catches the press for the receiver on
  // the same node.
  spin.AddComponent<engine::HitArea>();
  visual.EventTrigger = &spin.AddComponent<engine::PointerReceiver>();
  engine::Node& face = spin.AddChild("spin_button_face");
  face.SetFixed({0.5f, 0.5f}, {SPIN_BUTTON_SIZE.w, SPIN_BUTTON_SIZE.h});
  auto& faceImage = Picture(face, "slot_spin_button");
  auto& anim = face.AddComponent<Slot::SlotButtonAnim>();
  anim.Face = &faceImage;
  // Same picture as the one the face is created with, so the first release doesn't change its
  // look.
  anim.UpPicture = "slot_spin_button";
  anim.DownPicture = "slot_spin_button_pressed";
  visual.SlotButtonAnim = &anim;
  engine::Node& spinText = face.AddChild("spin_text");
  spinText.SetFixed({0.5f, 0.5f}, {460, 150}, {0, 10});
  visual.SpinText = &Label(spinText, SlotTextStyles::SpinButton());
}

}  // namespace

// The lambda takes `look` by value because it outlives the loop variable; a reference would dangle
// once the loop ends.
void AddSlotLookTemplates(PrefabRegistry& templates) {
  // The template names of the settings' SlotLevelsMap.
  for (int look = 0; look < SLOT_LOOK_COUNT; ++look)
    templates.Register("SlotMachineVisual_" + std::to_string(look),
                       [look](engine::Node& root, const PrefabArgs&) { BuildSlotMachineVisual(root, look); });
}

// Only the cabinet picture depends on `look`, for example slot_cabinet_2 for look 2; layout, reels
// and controls are the same for all looks.
void BuildSlotMachineVisual(engine::Node& root, int look) {
  root.SetStretch();
  auto& visual = root.AddComponent<Slot::SlotMachineVisual>();

  engine::Node& cabinet = root.AddChild("cabinet");
  Place(cabinet, CABINET, CABINET_SIZE);
  Picture(cabinet, "slot_cabinet_" + std::to_string(look));

  engine::Node& reels = root.AddChild("reels");
  Place(reels, REELS, WINDOW_SIZE);
  for (int i = 0; i < 3; ++i) visual.SlotsDrums.push_back(&AddReel(reels, i));

  // The window and the pay line use the same REELS place as the reels, so the three stay aligned
  // when that constant changes.
  engine::Node& window = root.AddChild("reel_window");
  Place(window, REELS, {WINDOW_SIZE.w, WINDOW_SIZE.h});
  Picture(window, "slot_reel_window");
  engine::Node& payline = root.AddChild("payline");
  Place(payline, REELS, {900, 80});
  Picture(payline, "slot_payline");

  // The banner and coin nodes have no picture: they only mark positions.
  visual.PositionMultiBanner = &root.AddChild("banner_pos");
  Place(*visual.PositionMultiBanner, BANNER, {10, 10});
  visual.PositionMoneyParticle = &root.AddChild("coins_pos");
  Place(*visual.PositionMoneyParticle, COIN_BURST, {10, 10});

  AddLastPrize(root, visual);
  AddEnergyBar(root, visual);
  AddButtons(root, visual);
}

}  // namespace Tavrix::Scene
