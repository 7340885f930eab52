/*
 * Builds the tutorial's step nodes from one table. BuildTutorOverlay turns every StepLook row into
 * an inactive node stretched over the layer and hands it to TutorController in table order;
 * nothing here switches a step on. Inside a step, the glow rings and fingers come first, tied to
 * node names through TutorAnchorFollow, then the swipe, and the bubble last. The row index ties it
 * together: it names the step and its button, is the step's place in controller.Steps and is the
 * number TutorButton receives.
 */
#include "scene/tutor_overlay.h"

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "scene/tutor_anchor_follow.h"
#include "tutor/tutor_button.h"
#include "tutor/tutor_controller.h"
#include "tutor/tutor_finger_anim.h"

namespace Tavrix::Scene {
namespace {

using Tutor::TutorFingerAnim;

enum class BubbleAt { Top, Middle, Bottom };

struct StepLook {
  const char* text;
  BubbleAt bubble;
  std::vector<std::string> pointAt;  // the finger taps here (empty: none)
  std::vector<std::string> light;    // a glow ring here when nothing is tapped
  const char* button = nullptr;      // the step's "Got it" button, if any
  bool swipe = false;                // a swipe down across the map
};

// The table is built on the first call and kept, so the returned reference stays valid. A row's
// position is its step number: inserting or moving a row renumbers the steps after it and their
// buttons.
const std::vector<StepLook>& Steps() {
  static const std::vector<StepLook> steps = {
      {"Welcome to your village!\nTap the hammer to see what you can build.", BubbleAt::Middle, {"build_button"}, {}},
      {"Pick a building and tap BUY.\nYou have coins for it!", BubbleAt::Top,
       {"upgrade_row_0_buy", "upgrade_row_1_buy", "upgrade_row_2_buy", "upgrade_row_3_buy", "upgrade_row_4_buy"},
       {}},
      {"Every level you build earns a star.\nStars show how grand your village is!", BubbleAt::Middle, {},
       {"star_counter"}, "Got it!"},
      {"Swipe down to reach the slot machine.", BubbleAt::Top, {}, {}, nullptr, true},
      {"Tap SPIN!\nLine up three symbols to win.", BubbleAt::Top, {"spin_button"}, {}},
      {"Three hammers: an attack!\nSmash a rival's building to grab their coins.", BubbleAt::Middle, {}, {},
       "Attack!"},
      {"Tap a building to attack it!", BubbleAt::Top,
       {"attack_target_0", "attack_target_1", "attack_target_2", "attack_target_3", "attack_target_4"}, {}},
      {"Spin again and win a shield\nto protect your village.", BubbleAt::Top, {"spin_button"}, {}},
      {"A shield stops one attack on your village.\nYou can hold three at once.", BubbleAt::Middle, {},
       {"shield_panel"}, "Great!"},
      {"Spins cost energy. Spin once more\nand win some back!", BubbleAt::Top, {"spin_button"}, {"energy_bar"}},
  };
  return steps;
}

constexpr engine::Color TEXT_DARK{0x3b, 0x2a, 0x1a, 255};
constexpr engine::Color WHITE{255, 255, 255, 255};
constexpr engine::Color TEXT_OUTLINE{0x4a, 0x2a, 0x10, 255};
constexpr engine::Color BUTTON_GREEN{0x5e, 0xcb, 0x2f, 255};

constexpr float BUBBLE_WIDTH = 940;
constexpr float BUBBLE_HEIGHT = 300;
// The finger picture's fingertip, as a pivot (from the bottom-left).
constexpr engine::PointF FINGER_TIP{96.f / 256.f, 1.f - 18.f / 320.f};
// Keeps the 256:320 proportions that FINGER_TIP is measured in, so the tip lies 60 units from the
// left and 188.75 from the bottom.
constexpr engine::SizeF FINGER_SIZE{160, 200};

engine::Node& AddBubble(engine::Node& step, const StepLook& look) {
  engine::Node& bubble = step.AddChild("bubble");
  const float y = look.bubble == BubbleAt::Top ? 1 : look.bubble == BubbleAt::Bottom ? 0 : 0.5f;
  // The offset is measured from the anchor chosen above: 330 down from the top edge, 330 up from
  // the bottom edge, or 120 above the centre.
  const float offset = look.bubble == BubbleAt::Top ? -330 : look.bubble == BubbleAt::Bottom ? 330 : 120;
  // The extra 150 units make room for the button that AddButton places at the bottom of the
  // bubble.
  const float height = look.button != nullptr ? BUBBLE_HEIGHT + 150 : BUBBLE_HEIGHT;
  bubble.SetFixed({0.5f, y}, {BUBBLE_WIDTH, height}, {0, offset});
  auto& art = bubble.AddComponent<engine::Image>("tutor_bubble");
  (void)art;  // SLICE-AFTER-MERGE

  engine::Node& text = bubble.AddChild("text");
  text.SetAnchors({0, 0}, {1, 1});
  // The size delta is taken off the stretched size. With a button the text is 450 - 190 = 260 high
  // and shifted up 65, which leaves 160 free below and 30 above; without one it is 300 - 60 = 240
  // high with 30 on both sides.
  text.SetSizeDelta({-80, look.button != nullptr ? -190.f : -60.f});
  text.SetAnchoredPosition({0, look.button != nullptr ? 65.f : 0.f});
  engine::TextStyle style;
  style.size = 46;
  style.bold = true;
  style.color = TEXT_DARK;
  text.AddComponent<engine::TextLabel>(look.text, style);
  return bubble;
}

void AddButton(engine::Node& bubble, int step, const char* label) {
  engine::Node& node = bubble.AddChild("tutor_button_" + std::to_string(step));
  // Anchored to the bubble's bottom edge: 130 high and centred 95 above it, the button covers 30
  // to 160, just under the text that AddBubble moved up.
  node.SetFixed({0.5f, 0}, {420, 130}, {0, 95});
  auto& image = node.AddComponent<engine::Image>();
  // This image names no picture, so the colour alone gives the button its look.
  image.SetColor(BUTTON_GREEN);
  image.SetRaycastTarget(true);
  node.AddComponent<engine::Button>();
  node.AddComponent<Tutor::TutorButton>(step);
  engine::Node& text = node.AddChild("label");
  text.SetStretch();
  engine::TextStyle style;
  style.size = 60;
  style.bold = true;
  style.color = WHITE;
  style.outline = 4;
  style.outline_color = TEXT_OUTLINE;
  text.AddComponent<engine::TextLabel>(label, style);
}

engine::Node& AddHighlight(engine::Node& step) {
  engine::Node& ring = step.AddChild("highlight");
  ring.SetFixed({0, 0}, {300, 300});
  ring.AddComponent<engine::Image>("tutor_highlight");
  return ring;
}

// Returns the animation so that the caller can finish it: AddSwipe sets its path, while
// BuildTutorOverlay hands it to a TutorAnchorFollow.
TutorFingerAnim& AddFinger(engine::Node& step) {
  engine::Node& node = step.AddChild("finger");
  node.SetFixed({0, 0}, FINGER_SIZE);
  // With the pivot on the fingertip, positioning the node places the tip, not the middle of the
  // picture.
  node.SetPivot(FINGER_TIP);
  node.AddComponent<engine::Image>("tutor_finger");
  return node.AddComponent<TutorFingerAnim>();
}

void AddSwipe(engine::Node& step) {
  // The swipe runs down the middle of the map; the trail fills behind the
  // finger (drawn turned over, so that its fill grows downwards).
  constexpr float TOP = 1350, BOTTOM = 650, X = 540;
  engine::Node& trail = step.AddChild("trail");
  // The trail is 1350 - 650 + 120 = 820 high around y = 1000, so it reaches 60 units past both
  // ends of the finger's path.
  trail.SetFixed({0, 0}, {150, TOP - BOTTOM + 120}, {X, (TOP + BOTTOM) / 2});
  trail.SetLocalRotation(180);
  auto& image = trail.AddComponent<engine::Image>("tutor_swipe_trail");
  image.SetFillMethod(engine::FillMethod::Vertical);

  TutorFingerAnim& finger = AddFinger(step);
  finger.Type = TutorFingerAnim::TypeAnim::Swap;
  finger.StartPos = {X + 20, TOP};
  finger.EndPos = {X + 20, BOTTOM};
  // The animation keeps a pointer to the trail's image, so the trail must exist before the finger
  // is set up and last as long as it does.
  finger.VisualScroll = &image;
}

}  // namespace

void BuildTutorOverlay(engine::Node& layer) {
  engine::Node& root = layer.AddChild("tutor_steps");
  root.SetStretch();
  auto& controller = root.AddComponent<Tutor::TutorController>();
  const auto& steps = Steps();
  for (size_t i = 0; i < steps.size(); ++i) {
    const StepLook& look = steps[i];
    engine::Node& step = root.AddChild("tutor_step_" + std::to_string(i));
    step.SetStretch();
    step.SetActive(false);
    controller.Steps.push_back(&step);

    if (!look.light.empty()) {
      auto& follow = step.AddComponent<TutorAnchorFollow>();
      follow.AnchorNames = look.light;
      follow.Highlight = &AddHighlight(step);
    }
    // Separate from the block above, so a row with both lists gets two followers, each with its
    // own ring. The last step does: one ring for energy_bar, and another with the finger for
    // spin_button.
    if (!look.pointAt.empty()) {
      auto& follow = step.AddComponent<TutorAnchorFollow>();
      follow.AnchorNames = look.pointAt;
      follow.Highlight = &AddHighlight(step);
      follow.Finger = &AddFinger(step);
    }
    if (look.swipe) AddSwipe(step);
    // Added after the rings and the finger, so the bubble draws above them where they overlap.
    engine::Node& bubble = AddBubble(step, look);
    if (look.button != nullptr) AddButton(bubble, static_cast<int>(i), look.button);
  }
}

}  // namespace Tavrix::Scene
