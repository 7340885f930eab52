/*
 * Builds the slot screen's background and machine, and connects the machine's parts to one
 * SlotMachine controller. The controller is created first; each helper then adds nodes under the
 * machine and stores pointers to its panels, labels and effects in the controller's fields. The
 * helpers run from the shield panel through the banner to the prize effects, and that order also
 * decides what is drawn on top. Separately, the screen's picture names go into the manifest, with
 * the symbols' names looked up from the container's settings.
 */
#include "scene/slot_screen.h"

#include <string>

#include "core/container.h"
#include "engine/scene/node.h"
#include "engine/scene/safe_area.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/text_label.h"
#include "kit/layers.h"
#include "kit/picture_manifest.h"
#include "views/slot/slot_layout.h"
#include "views/slot/slot_text_styles.h"
#include "views/slot/anim_energy.h"
#include "views/slot/anim_shield.h"
#include "views/slot/scale_anim_image.h"
#include "views/slot/shield_panel.h"
#include "views/slot/slot_machine.h"
#include "slot/sprites_setting.h"

namespace Tavrix::Scene {
namespace {

using namespace SlotLayout;

// Tints the ordinary shield picture dark and see-through, so an empty socket needs no picture of
// its own.
constexpr engine::Color EMPTY_SHIELD{40, 30, 80, 110};

// Adds a picture that takes no taps, so decoration laid over the machine cannot swallow input
// meant for what is beneath it.
engine::Image& Picture(engine::Node& node, const std::string& picture) {
  auto& image = node.AddComponent<engine::Image>(picture);
  image.SetRaycastTarget(false);
  return image;
}

engine::ParticleSettings CoinBurst() {
  engine::ParticleSettings coins;
  coins.picture = "coin";
  // Arcs of at most about 190 units keep the prize plate's count in view;
  // the slowest coin is back at the reels' edge just as it fades out, so
  // none falls onto the reels or the pay line. The coins themselves fly on
  // to the coin counter (RewardFlightEvent).
  coins.lifetime = 0.45f;
  // Speed and gravity together set the height of the arcs: speed squared over twice the gravity.
  // The fastest coin, at 950 + 150 = 1100, rises 1,210,000 / 6400, about 189 units. The slowest,
  // at 800, needs 2 x 800 / 3200 = 0.5 seconds to fall back to its starting height when shot
  // straight up, a little more than its lifetime. Change these values together or the limits above
  // no longer hold.
  coins.speed = 950;
  coins.speed_variation = 150;
  coins.direction = 90;
  coins.spread = 60;
  coins.gravity = 3200;
  coins.start_size = 76;
  coins.end_size = 52;
  coins.fade = true;
  coins.max_particles = 450;
  coins.duration = 0.8f;
  return coins;
}

// Lays out three places, each a permanent dim socket with a full-colour shield at the same spot.
// The shield is added after its socket and so covers it; hiding the shield leaves the socket in
// view.
void AddShieldPanel(engine::Node& machine, Slot::SlotMachine& controller) {
  engine::Node& panel = machine.AddChild("shield_panel");
  Place(panel, SHIELDS, {SHIELD_PITCH * 3, SHIELD_SIZE.h});
  auto& shields = panel.AddComponent<Slot::ShieldPanel>();
  for (int i = 0; i < 3; ++i) {
    // i - 1 centres the row on the panel: the offsets are minus one pitch, zero and plus one
    // pitch.
    const engine::PointF at{SHIELD_PITCH * static_cast<float>(i - 1), 0};
    engine::Node& socket = panel.AddChild("socket_" + std::to_string(i));
    socket.SetFixed({0.5f, 0.5f}, {SHIELD_SIZE.w, SHIELD_SIZE.h}, at);
    Picture(socket, "slot_symbol_protect").SetColor(EMPTY_SHIELD);
    engine::Node& shield = panel.AddChild("shield_" + std::to_string(i));
    shield.SetFixed({0.5f, 0.5f}, {SHIELD_SIZE.w, SHIELD_SIZE.h}, at);
    // Images is filled left to right, so index i is the shield over socket_i. The sockets are left
    // out, since they do not change with the number of shields.
    shields.Images.push_back(&Picture(shield, "slot_symbol_protect"));
  }
  // A bare node that gets no position here; the panel holds it as PosForAnim.
  shields.PosForAnim = &panel.AddChild("shield_land");
  controller.ShieldPanel = &shields;
}

void AddBanner(engine::Node& machine, Slot::SlotMachine& controller) {
  engine::Node& banner = machine.AddChild("multi_banner");
  Place(banner, BANNER, {720, 170});
  Picture(banner, "slot_bet_banner");
  engine::Node& text = banner.AddChild("multi_banner_text");
  text.SetFixed({0.5f, 0.5f}, {520, 110}, {0, 6});
  controller.MultiBanner = &banner;
  controller.MultiBannerText = &text.AddComponent<engine::TextLabel>("", SlotTextStyles::Banner());
  // Lets the text shrink to 70% of the style's size and no further, so a style of 100 would stop
  // at 70. The floor follows the style if its size changes.
  controller.MultiBannerText->SetMinFontSize(SlotTextStyles::Banner().size * 0.7f);
}

// Adds the effects after the panel and the banner, so that they play in front of them. The coins,
// the shield flight and the energy text are each stored in the controller.
void AddPrizeEffects(engine::Node& machine, Slot::SlotMachine& controller) {
  engine::Node& coins = machine.AddChild("money_particle");
  Place(coins, COIN_BURST, {10, 10});
  controller.MoneyParticle = &coins.AddComponent<engine::ParticleEmitter>(CoinBurst(), 7);

  engine::Node& flight = machine.AddChild("anim_shield");
  flight.SetStretch();
  auto& shield = flight.AddComponent<Slot::AnimShield>();
  shield.StartPos = &flight.AddChild("shield_start");
  Place(*shield.StartPos, REELS, {10, 10});
  engine::Node& flying = flight.AddChild("flying_shield");
  Place(flying, REELS, {230, 230});
  shield.ShieldImage = &Picture(flying, "slot_symbol_protect");
  shield.StartScale = {1, 1};
  // The flying shield is 230 units square at scale 1, so dividing by 230 makes it end at exactly
  // the size of a shield in the panel: a width of 115 would give 0.5. The divisor has to match the
  // size passed to Place above.
  shield.EndScale = {SHIELD_SIZE.w / 230, SHIELD_SIZE.h / 230};
  controller.AnimShield = &shield;

  engine::Node& pop = machine.AddChild("anim_energy");
  pop.SetStretch();
  auto& energy = pop.AddComponent<Slot::AnimEnergy>();
  engine::Node& text = pop.AddChild("energy_pop");
  Place(text, ENERGY_POP, {320, 130});
  energy.EnergyText = &text.AddComponent<engine::TextLabel>("", SlotTextStyles::EnergyPop());
  controller.AnimEnergy = &energy;

  // Last of the machine's children, so it shows over the other effects. Unlike them it is not
  // stored in a controller field here.
  engine::Node& icon = machine.AddChild("prize_icon");
  Place(icon, REELS, {460, 460});
  Picture(icon, "slot_symbol_energy");
  icon.AddComponent<Slot::ScaleAnimImage>();
}

}  // namespace

void AddSlotPictures(PictureManifest& pictures) {
  pictures.Add({"slot_screen_bg", "slot_reel_window", "slot_reel_strip", "slot_payline", "slot_spin_button",
                "slot_spin_button_pressed", "slot_bet_button", "slot_bet_banner", "slot_energy_bar_frame",
                "slot_energy_bar_fill", "slot_last_prize_plate", "slot_cabinet_0", "slot_cabinet_1", "slot_cabinet_2",
                "slot_cabinet_3", "slot_cabinet_4", "slot_cabinet_5"});
  // The symbols come from the settings.
  pictures.AddSource([](const Container& container) {
    // The settings may not be registered. The source then gives an empty list, and the fixed names
    // above are still in the manifest.
    const auto* sprites = container.TryResolve<Slot::SpritesSetting>();
    if (sprites == nullptr) return std::vector<std::string>{};
    return std::vector<std::string>{sprites->SmailCoinSlot, sprites->BigCoinSlot, sprites->EnergySlot,
                                    sprites->ProtectSlot,   sprites->AttackSlot,  sprites->RaidSlot};
  });
}

// Adds the background before the machine so that it stays behind it. The two are fitted
// differently: the background extends behind a notch, while the machine keeps to the safe area.
void BuildSlotScreen(engine::Node& screen) {
  engine::Node& background = screen.AddChild("slot_background");
  background.AddComponent<engine::BehindNotch>();
  Picture(background, "slot_screen_bg");

  // Placed from the canvas's top-left corner: kept whole, scaled to the
  // safe area under a notch.
  engine::Node& machine = screen.AddChild("slot_machine");
  machine.AddComponent<engine::CanvasFit>();
  // The controller has to exist before the three calls below, which fill in its fields through
  // this reference.
  auto& controller = machine.AddComponent<Slot::SlotMachine>();
  AddShieldPanel(machine, controller);
  AddBanner(machine, controller);
  AddPrizeEffects(machine, controller);
}

}  // namespace Tavrix::Scene
