#pragma once
// The machine bodies SlotMachineVisual_0..5 (one per map theme).

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Scene {

class PrefabRegistry;

inline constexpr int SLOT_LOOK_COUNT = 6;

// Builds the body of look `look` (0..5) under `root`, which it stretches
// over its parent.
void BuildSlotMachineVisual(engine::Node& root, int look);

// Registers the looks as templates SlotMachineVisual_0..5.
void AddSlotLookTemplates(PrefabRegistry& templates);

}  // namespace Tavrix::Scene
