#pragma once
// The tutorial's ten step overlays, built under the tutorial layer: each a
// speech bubble that says what to do, and where the step points at a
// control, a glow ring on it and a pointing finger (a swipe for step 3).
// Only the "Got it" buttons of steps 2, 5 and 8 catch taps; everything else
// lets taps through to the control it points at.
//
// Fixed node names (tests and scripts use them): "tutor_steps" (the
// TutorController), "tutor_step_0" ... "tutor_step_9", and in steps 2, 5
// and 8 the buttons "tutor_button_2", "tutor_button_5", "tutor_button_8".
// Controls pointed at (published by the other screens): "build_button",
// "upgrade_row_0_buy" .. "upgrade_row_4_buy", "star_counter",
// "spin_button", "attack_target" (or "attack_target_0" .. "_4"), "shield_panel",
// "energy_bar".

namespace engine {
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

class PictureManifest;

// Adds the pictures the tutorial overlays draw.
void AddTutorPictures(PictureManifest& pictures);

void BuildTutorOverlay(engine::Scene& scene);

}  // namespace Tavrix::Scene
