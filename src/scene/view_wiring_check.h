#pragma once
// The lookups the views make at run time, checked once the main scene is
// built. A view that finds nothing at run time fails quietly (a slot screen
// that can be left during a spin, a map drawn without its village, an ad
// with no card), so start-up stops instead, naming everything missing:
//   - the screen column (ScrollArea) finds the slot machine's
//     UI::ISlotMachineWork under its slot host;
//   - the menu's settings host (UI::WindowHost) finds its SettingWindow;
//   - the ad card's template, which the ad presenter creates by name, is
//     registered (the templates the settings name are checked with the
//     settings, CheckSettingsContent).
// Throws ContainerException("View wiring: ...") listing what is missing.

namespace engine {
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

void CheckViewWiring(engine::Scene& scene);

}  // namespace Tavrix::Scene
