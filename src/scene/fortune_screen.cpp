/*
 * Builds the wheel screen's nodes and the free-spin badge, and gives the machine pointers to the
 * parts it works with. BuildFortuneScreen creates the machine before AddWheel, AddPrize and
 * AddControls, since each of them writes into it. Siblings are added from back to front, so moving
 * an AddChild call changes what covers what. The machine points into this tree, so the nodes must
 * outlive its use of them.
 */
#include "scene/fortune_screen.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/safe_area.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/text_label.h"
#include "views/fortune/icon_daily_bonus.h"
#include "views/fortune/wheel_fortune_machine.h"
#include "kit/builders.h"
#include "kit/style.h"
#include "kit/layers.h"
#include "kit/picture_manifest.h"
#include "kit/localized_text.h"

namespace Tavrix::Scene {
namespace {

// Sets how many labels and angles the machine receives. The disk picture has to show the same
// number of segments, or the labels drift off them.
constexpr int POSITIONS = 8;
// The disk picture draws position 0 at the top and the others clockwise,
// 45 degrees apart; turning the wheel anticlockwise (positive) by 45 * i
// brings position i under the pointer.
constexpr float SEGMENT_DEGREES = 360.0f / POSITIONS;
constexpr float WHEEL_SIZE = 900;
// Measured from the disk's centre to a label's centre. A label is 250 long along the radius, so it
// spans 125 to 375: clear of the hub and inside the disk's radius of 450.
constexpr float LABEL_RADIUS = 250;
// Shared by the wheel, the coin burst and the prize label, so that the three stay centred on one
// another when it changes.
constexpr engine::PointF WHEEL_CENTRE{0, 90};

constexpr engine::Color GOLD_TEXT{255, 223, 110, 255};
constexpr engine::Color RAID_DARK{77, 35, 145, 255};

// The display face at `size`, outlined in proportion.
engine::TextStyle Display(float size) {
  engine::TextStyle style = Kit::Title();
  style.size = size;
  // Size 60 gets an outline of 5, size 150 one of 12.5.
  style.outline = size / 12;
  return style;
}

// For decoration: with the raycast target off, the picture does not take touches meant for
// controls. The start button adds its Image directly for that reason.
engine::Image& Picture(engine::Node& node, const char* picture) {
  auto& image = node.AddComponent<engine::Image>(picture);
  image.SetRaycastTarget(false);
  return image;
}

void AddWheel(engine::Node& screen, WheelFortune::WheelFortuneMachine& machine) {
  engine::Node& wheel = screen.AddChild("wheel");
  wheel.SetFixed({0.5f, 0.5f}, {WHEEL_SIZE + 80, WHEEL_SIZE + 80}, WHEEL_CENTRE);

  // The disk picture again, 40 units larger, 24 lower and tinted a translucent dark. It is a
  // sibling of the disk, not a child, so its offset stays downwards while the disk turns.
  engine::Node& shadow = wheel.AddChild("wheel_shadow");
  shadow.SetFixed({0.5f, 0.5f}, {WHEEL_SIZE + 40, WHEEL_SIZE + 40}, {0, -24});
  Picture(shadow, "wheel_disk").SetColor({40, 16, 80, 90});

  // The labels become children of this node and turn with it. The frame, hub and pointer hang on
  // the wheel node and stay still.
  engine::Node& disk = wheel.AddChild("wheel_disk");
  disk.SetFixed({0.5f, 0.5f}, {WHEEL_SIZE, WHEEL_SIZE});
  Picture(disk, "wheel_disk");
  machine.WheelObject = &disk;
  for (int i = 0; i < POSITIONS; ++i) {
    const float clockwise = SEGMENT_DEGREES * static_cast<float>(i);
    const float radians = clockwise * static_cast<float>(M_PI) / 180.0f;
    engine::Node& label = disk.AddChild("wheel_label_" + std::to_string(i));
    // Sine gives x and cosine y because the angle runs clockwise from the top. Position 0 lands at
    // (0, 250); position 2, at 90 degrees, lands at (250, 0) with rotation 0, so its text is
    // level.
    label.SetFixed({0.5f, 0.5f}, {250, 100}, {LABEL_RADIUS * std::sin(radians), LABEL_RADIUS * std::cos(radians)});
    // Along the radius, reading outwards.
    label.SetLocalRotation(90.0f - clockwise);
    auto& text = label.AddComponent<engine::TextLabel>("", Display(80));
    text.SetMinFontSize(56);
    // Both lists grow in the same pass, so index i means the same position in each, with angles 0,
    // 45 and so on up to 315. They are appended to without clearing, so the machine must come in
    // with empty lists.
    machine.WheelTexts.push_back(&text);
    machine.PosAngles.push_back(clockwise);
  }

  engine::Node& frame = wheel.AddChild("wheel_frame");
  frame.SetFixed({0.5f, 0.5f}, {WHEEL_SIZE + 60, WHEEL_SIZE + 60});
  Picture(frame, "wheel_frame");

  engine::Node& hub = wheel.AddChild("wheel_hub");
  hub.SetFixed({0.5f, 0.5f}, {210, 218}, {0, -4});
  Picture(hub, "wheel_hub");

  engine::Node& pointer = wheel.AddChild("wheel_pointer");
  pointer.SetFixed({0.5f, 1}, {150, 178}, {0, -6});
  Picture(pointer, "wheel_pointer");
}

void AddPrize(engine::Node& screen, WheelFortune::WheelFortuneMachine& machine) {
  // Added before the prize label, so the coins fly behind the amount.
  engine::Node& burst = screen.AddChild("wheel_coins");
  burst.SetFixed({0.5f, 0.5f}, {10, 10}, WHEEL_CENTRE);
  engine::ParticleSettings coins;
  coins.picture = "coin";
  coins.emission_rate = 40;
  coins.lifetime = 1.3f;
  coins.speed = 900;
  coins.speed_variation = 300;
  coins.direction = 90;
  coins.spread = 150;
  coins.gravity = 1400;
  coins.start_size = 90;
  coins.end_size = 60;
  machine.ParticleSystem = &burst.AddComponent<engine::ParticleEmitter>(coins, 8);

  engine::Node& prize = screen.AddChild("wheel_prize");
  prize.SetFixed({0.5f, 0.5f}, {900, 200}, WHEEL_CENTRE);
  auto style = Display(150);
  style.color = GOLD_TEXT;
  style.shadow = 8;
  machine.PrizeText = &prize.AddComponent<engine::TextLabel>("", style);
}

// The start button and the countdown plate stand at the same spot, so one of them has to be
// inactive at a time. The screen begins with the button showing.
void AddControls(engine::Node& screen, WheelFortune::WheelFortuneMachine& machine) {
  engine::Node& button = screen.AddChild("wheel_start_button");
  button.SetFixed({0.5f, 0}, {560, 220}, {0, 300});
  button.AddComponent<engine::Image>("wheel_button");
  machine.StartButton = &button.AddComponent<engine::Button>();
  engine::Node& caption = button.AddChild("caption");
  caption.SetFixed({0.5f, 0.5f}, {500, 150}, {0, 14});
  // The caption starts empty and gets its words from the text key below. Long words may shrink
  // from 88 down to 60.
  caption.AddComponent<engine::TextLabel>("", Display(88)).SetMinFontSize(60);
  caption.AddComponent<Kit::LocalizedText>(Kit::Key("fortune.spin"));
  button.AddComponent<Kit::PressFeedback>();

  engine::Node& timer = screen.AddChild("wheel_timer");
  timer.SetFixed({0.5f, 0}, {800, 150}, {0, 300});
  Picture(timer, "wheel_timer_plate");
  machine.TimerObject = &timer;
  engine::Node& text = timer.AddChild("wheel_timer_text");
  text.SetFixed({0.5f, 0.5f}, {640, 120}, {50, 6});
  machine.TimerSpinText = &text.AddComponent<engine::TextLabel>("", Kit::Counter());
  machine.TimerSpinText->SetMinFontSize(40);
  timer.SetActive(false);
}

}  // namespace

// Lists the pictures named in this source except "coin", which AddMainScenePictures adds. A new
// picture used here needs an entry too.
void AddFortunePictures(PictureManifest& pictures) {
  pictures.Add({"fortune_screen_bg", "wheel_disk", "wheel_frame", "wheel_pointer", "wheel_hub", "wheel_button",
                "wheel_timer_plate", "daily_bonus_badge"});
}

WheelFortune::WheelFortuneMachine& BuildFortuneScreen(engine::Node& screen) {
  // Kept outside the content node, so that fitting the content does not shrink the background.
  engine::Node& background = screen.AddChild("fortune_background");
  background.AddComponent<engine::BehindNotch>();
  Picture(background, "fortune_screen_bg");

  // The wheel, its title and button keep their places, scaled to the safe
  // area under a notch.
  engine::Node& content = screen.AddChild("fortune_content");
  content.AddComponent<engine::CanvasFit>();
  engine::Node& title = content.AddChild("fortune_title");
  title.SetFixed({0.5f, 1}, {1000, 160}, {0, -250});
  auto style = Display(104);
  style.color = GOLD_TEXT;
  style.outline_color = RAID_DARK;
  title.AddComponent<engine::TextLabel>("", style).SetMinFontSize(72);
  title.AddComponent<Kit::LocalizedText>(Kit::Key("fortune.title"));

  // The machine sits on the screen's root although its parts hang under the content node. Its
  // pointers are filled in by the three calls below, before the caller receives it.
  auto& machine = screen.AddComponent<WheelFortune::WheelFortuneMachine>();
  AddWheel(content, machine);
  AddPrize(content, machine);
  AddControls(content, machine);
  return machine;
}

WheelFortune::IconDailyBonus& BuildDailyBonusBadge(engine::Node& anchor) {
  engine::Node& badge = anchor.AddChild("daily_bonus_badge");
  // The badge's centre lies 12 units inside the anchor's corner on both axes. With half its size
  // being 42, it sticks out by 30 units at the top and right.
  badge.SetFixed({1, 1}, {84, 84}, {-12, -12});
  Picture(badge, "daily_bonus_badge");
  engine::Node& mark = badge.AddChild("mark");
  mark.SetFixed({0.5f, 0.5f}, {84, 84}, {0, 2});
  mark.AddComponent<engine::TextLabel>("!", Display(60));
  return badge.AddComponent<WheelFortune::IconDailyBonus>();
}


}  // namespace Tavrix::Scene
