/*
 * Builds the tutorial's overlays from one table of step descriptions. For each entry
 * BuildTutorOverlay makes a hidden node, hands it to the TutorController and adds the parts the
 * entry asks for: followers with a ring and perhaps a finger, a swipe, a bubble and a button. At
 * run time the controller shows a step, which wakes its follower and finger components.
 */
#include "views/tutor/tutor_overlay.h"

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "kit/builders.h"
#include "kit/style.h"
#include "kit/layers.h"
#include "kit/picture_manifest.h"
#include "views/tutor/tutor_anchor_follow.h"
#include "views/tutor/tutor_button.h"
#include "views/tutor/tutor_controller.h"
#include "views/tutor/tutor_finger_anim.h"

namespace Tavrix::Scene {
namespace {

using Tutor::TutorFingerAnim;

enum class BubbleAt { Top, Middle, Bottom };

struct StepLook {
  const char* text;  // the key of the bubble's text ("tutor.step<N>")
  BubbleAt bubble;
  std::vector<std::string> pointAt;  // the finger taps here (empty: none)
  std::vector<std::string> light;    // a glow ring here when nothing is tapped
  const char* button = nullptr;      // the key of the step's "Got it" button, if any
  bool swipe = false;                // a swipe down across the map
};

// The position in this table is the step number used by the controller, the node names and the
// button events, so inserting or moving an entry renumbers the steps. In the name lists the order
// is the priority: step 1 points at row 1's button only when row 0's is not found.
const std::vector<StepLook>& Steps() {
  static const std::vector<StepLook> steps = {
      {"tutor.step0", BubbleAt::Middle, {"build_button"}, {}},
      {"tutor.step1",
       BubbleAt::Bottom,
       {"upgrade_row_0_buy", "upgrade_row_1_buy", "upgrade_row_2_buy", "upgrade_row_3_buy", "upgrade_row_4_buy"},
       {}},
      {"tutor.step2",
       BubbleAt::Middle,
       {},
       {"star_counter"},
       "tutor.step2.button"},
      {"tutor.step3", BubbleAt::Top, {}, {}, nullptr, true},
      {"tutor.step4", BubbleAt::Top, {"spin_button"}, {}},
      {"tutor.step5", BubbleAt::Bottom, {}, {}, "tutor.step5.button"},
      {"tutor.step6",
       BubbleAt::Bottom,
       {"attack_target", "attack_target_0", "attack_target_1", "attack_target_2", "attack_target_3", "attack_target_4"},
       {}},
      {"tutor.step7", BubbleAt::Top, {"spin_button"}, {}},
      {"tutor.step8", BubbleAt::Bottom, {}, {"shield_panel"}, "tutor.step8.button"},
      {"tutor.step9", BubbleAt::Top, {"spin_button"}, {"energy_bar"}},
  };
  return steps;
}


constexpr float BUBBLE_WIDTH = 1000;
// Half the side of the highlight picture's viewBox.
constexpr float HIGHLIGHT_PICTURE_HALF = 128;
constexpr float BUBBLE_HEIGHT = 220;
// The finger picture's fingertip, as a pivot (from the bottom-left).
constexpr engine::PointF FINGER_TIP{96.f / 256.f, 1.f - 18.f / 320.f};
// Same proportions as the 256 by 320 picture. At this size the fingertip pivot lies 60 from the
// left edge and 188.75 above the bottom.
constexpr engine::SizeF FINGER_SIZE{160, 200};

engine::Node& AddBubble(engine::Node& step, const StepLook& look) {
  engine::Node& bubble = step.AddChild("bubble");
  // The vertical anchor as a fraction of the step's height: 1 is the top edge, 0 the bottom.
  const float y = look.bubble == BubbleAt::Top ? 1 : look.bubble == BubbleAt::Bottom ? 0 : 0.5f;
  // A button adds 170, giving 390. The bottom offset grows with it, from 140 to 225, which keeps
  // the same gap of 30 below the bubble. The top offset of -125 is fixed and fits the plain height
  // of 220; no Top entry has a button.
  const float height = look.button != nullptr ? BUBBLE_HEIGHT + 170 : BUBBLE_HEIGHT;
  // At the bottom the bubble stands just above the screen's edge, below a
  // popup's frame.
  const float offset = look.bubble == BubbleAt::Top ? -125 : look.bubble == BubbleAt::Bottom ? height / 2 + 30 : 120;
  bubble.SetFixed({0.5f, y}, {BUBBLE_WIDTH, height}, {0, offset});
  auto& art = bubble.AddComponent<engine::Image>("tutor_bubble");
  art.SetSlice(64, 64);
  art.SetRaycastTarget(false);
  engine::TextStyle style = Kit::Body();
  style.size = 48;
  style.bold = true;
  // With a button the text moves up by 70 to leave the lower part of the bubble free for it.
  Kit::Label(bubble, "text", Kit::Key(look.text), style, {BUBBLE_WIDTH - 80, BUBBLE_HEIGHT - 60})
      .SetAnchoredPosition({0, look.button != nullptr ? 70.f : 0.f});
  return bubble;
}

void AddButton(engine::Node& bubble, int step, const char* label) {
  engine::Node& node =
      Kit::MakeButton(bubble, "tutor_button_" + std::to_string(step), {440, 140}, Kit::ButtonLook::Green, Kit::Key(label));
  node.SetAnchors({0.5f, 0}, {0.5f, 0});
  node.SetAnchoredPosition({0, 110});
  node.AddComponent<Tutor::TutorButton>(step);
}

TutorFingerAnim& AddFinger(engine::Node& step) {
  engine::Node& node = step.AddChild("finger");
  node.SetFixed({0, 0}, FINGER_SIZE);
  // With the pivot on the fingertip, the positions given to the animation are where the tip lands,
  // not the picture's centre.
  node.SetPivot(FINGER_TIP);
  node.AddComponent<engine::Image>("tutor_finger").SetRaycastTarget(false);
  return node.AddComponent<TutorFingerAnim>();
}

// A glow ring that follows the first of `anchors` found on screen.
TutorAnchorFollow& AddFollow(engine::Node& step, const std::vector<std::string>& anchors) {
  engine::Node& ring = step.AddChild("highlight");
  // Only a starting size: the follower sets size and position once it finds its control.
  ring.SetFixed({0, 0}, {300, 300});
  ring.AddComponent<engine::Image>("tutor_highlight").SetRaycastTarget(false);
  // The follower sits on the step and not on the ring, so it keeps looking for the control while
  // the ring is switched off.
  auto& follow = step.AddComponent<TutorAnchorFollow>();
  follow.AnchorNames = anchors;
  follow.Highlight = &ring;
  follow.HighlightRoundBorder = HIGHLIGHT_PICTURE_HALF;
  return follow;
}

void AddSwipe(engine::Node& step) {
  // The swipe runs down the middle of the map; the trail fills behind the
  // finger (drawn turned over, so that its fill grows downwards).
  constexpr float TOP = 1350, BOTTOM = 650, X = 540;
  engine::Node& trail = step.AddChild("trail");
  // The trail is 820 tall around the midpoint 1000, so it reaches 60 past each end of the finger's
  // path from 1350 to 650.
  trail.SetFixed({0, 0}, {190, TOP - BOTTOM + 120}, {X, (TOP + BOTTOM) / 2});
  trail.SetLocalRotation(180);
  auto& image = trail.AddComponent<engine::Image>("tutor_swipe_trail");
  image.SetRaycastTarget(false);
  image.SetFillMethod(engine::FillMethod::Vertical);

  TutorFingerAnim& finger = AddFinger(step);
  finger.Type = TutorFingerAnim::TypeAnim::Swap;
  finger.StartPos = {X + 20, TOP};
  finger.EndPos = {X + 20, BOTTOM};
  finger.VisualScroll = &image;
}

}  // namespace

void AddTutorPictures(PictureManifest& pictures) {
  // These names must match the ones given to the Image components above; a new overlay picture has
  // to be added here too.
  pictures.Add({"tutor_bubble", "tutor_finger", "tutor_highlight", "tutor_swipe_trail"});
}

void BuildTutorOverlay(engine::Scene& scene) {
  engine::Node& root = LayerNode(scene, Layer::Tutorial).AddChild("tutor_steps");
  root.SetStretch();
  auto& controller = root.AddComponent<Tutor::TutorController>();
  const auto& steps = Steps();
  for (size_t i = 0; i < steps.size(); ++i) {
    const StepLook& look = steps[i];
    engine::Node& step = root.AddChild("tutor_step_" + std::to_string(i));
    step.SetStretch();
    // Switched off before its parts are added, so their OnEnable runs when the controller shows
    // the step, after fields such as AnchorNames, Type and StartPos have been set.
    step.SetActive(false);
    controller.Steps.push_back(&step);

    if (!look.light.empty()) AddFollow(step, look.light);
    // Step 9 fills both lists and so gets two followers: a ring alone on the energy bar, and a
    // ring with a finger on the spin button.
    if (!look.pointAt.empty()) AddFollow(step, look.pointAt).Finger = &AddFinger(step);
    if (look.swipe) AddSwipe(step);
    engine::Node& bubble = AddBubble(step, look);
    // The button reports the same index the controller uses, so the one in step 2 sends 2.
    if (look.button != nullptr) AddButton(bubble, static_cast<int>(i), look.button);
  }
}

}  // namespace Tavrix::Scene
