#pragma once
// The machine's body for one map look (templates SlotMachineVisual_0..5):
// the reels, the spin and bet buttons and the energy display that the
// controller (SlotMachine) drives. Every field points into the body's own
// subtree; the prefab sets them.

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Node;
class PointerReceiver;
class TextLabel;
}  // namespace engine

namespace Tavrix::Slot {

class SlotButtonAnim;
class SlotsDrum;

class SlotMachineVisual : public engine::Component {
 public:
  ::Tavrix::Slot::SlotButtonAnim* SlotButtonAnim = nullptr;
  // Pointer down and up on the spin button.
  engine::PointerReceiver* EventTrigger = nullptr;
  engine::TextLabel* SpinText = nullptr;
  engine::TextLabel* LastPrize = nullptr;
  // Shown on the prize plate while it holds no prize, so an empty plate
  // still reads as the place where wins appear. Optional.
  engine::Node* LastPrizeCaption = nullptr;
  engine::Image* ProgressBarLostEnergy = nullptr;
  engine::TextLabel* CountEnergyText = nullptr;
  engine::TextLabel* TimeEnergy = nullptr;
  // Beside the counter, in its style: the energy above the cap ("+7"), shown
  // instead of the line under the bar while there is some. Optional.
  engine::TextLabel* EnergyBonus = nullptr;
  // The reels, first reel first.
  std::vector<SlotsDrum*> SlotsDrums;
  engine::Button* MultiButton = nullptr;
  engine::TextLabel* MultiBtnText = nullptr;
  engine::Node* PositionMultiBanner = nullptr;
  engine::Node* PositionMoneyParticle = nullptr;
};

}  // namespace Tavrix::Slot
