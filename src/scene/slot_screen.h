#pragma once
// The slot screen: its background and the SlotMachine controller with its
// own pieces (the shield counter, the bet banner, the coin burst, the
// shield flight, the energy pop and the prize icon). The controller puts
// the machine body for the player's map in front of the background.
//
// Fixed node names: slot_machine, shield_panel, multi_banner, prize_icon.
// Inside the body (slot_machine_visual_prefab.h): spin_button, energy_bar.

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Scene {

class PictureManifest;

void AddSlotPictures(PictureManifest& pictures);

// Builds the slot screen under `screen` (stretched over it).
void BuildSlotScreen(engine::Node& screen);

}  // namespace Tavrix::Scene
