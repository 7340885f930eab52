#pragma once
// The wheel of fortune screen: background, title, the wheel (disk with its
// eight prize labels, frame, pointer, hub), the won-amount label with its
// coin burst, the start button and the countdown plate, wired to a
// WheelFortuneMachine on the screen's root.
//
// Built into /screens/column/fortune when the main scene is built.
//
// Fixed node names (tutorial anchors and tests): "wheel_start_button",
// "wheel_timer", "wheel_disk", "wheel_prize".

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::WheelFortune {
class IconDailyBonus;
class WheelFortuneMachine;
}  // namespace Tavrix::WheelFortune

namespace Tavrix::Scene {

class PictureManifest;

void AddFortunePictures(PictureManifest& pictures);

// Builds the screen under `screen` (a full-screen rectangle) and returns its
// machine.
WheelFortune::WheelFortuneMachine& BuildFortuneScreen(engine::Node& screen);

// Puts the free-spin badge ("daily_bonus_badge") on the top right corner of
// `anchor` (the control that leads to the wheel; in the game the slot
// screen's /screens/column/slot/to_fortune).
WheelFortune::IconDailyBonus& BuildDailyBonusBadge(engine::Node& anchor);

}  // namespace Tavrix::Scene
