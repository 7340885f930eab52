#pragma once
// The lookups the views make at run time, checked once the main scene is
// built. A view that finds nothing at run time fails quietly (a slot screen
// that can be left during a spin, a map drawn without its village, an ad
// with no card), so start-up stops instead, naming everything missing:
//   - the screen column (ScrollArea) finds the slot machine's
//     UI::ISlotMachineWork under its slot host;
//   - every template a view creates by name is registered: the machine looks
//     (SlotConfig.SlotLevelsMap), the map levels (each map's LevelHelper),
//     the building templates (each upgrade's Template) and the ad card.
// Throws ContainerException("View wiring: ...") listing what is missing.

namespace engine {
class Scene;
}  // namespace engine

namespace Tavrix {
class Container;
}  // namespace Tavrix

namespace Tavrix::Scene {

void CheckViewWiring(engine::Scene& scene, const Container& container);

}  // namespace Tavrix::Scene
