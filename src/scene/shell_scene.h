#pragma once
// The shell's scene content: the column (ScrollArea, swipe surface, bands,
// the scene-change buttons), the header, the side menu, the settings window's
// host and the privacy window. Built with the main scene (a view
// registration); BuildShell is public for tests that build a scene by hand.
//
// Fixed node names (tutorial anchors and scripts):
//   /header/menu                          the header's menu button
//   /screens/column/slot/to_fortune       scene-change buttons
//   /screens/column/slot/to_game
//   /screens/column/game/to_slot
//   /screens/column/fortune/to_slot
//   /header/counters/coins                the coin balance (HeaderCoins)
//   /header/counters/star_counter         the stars (.../count, the label)
//   /overlay/windows/menu                 MenuPanel
//   /overlay/windows/menu/settings        opens the settings window
//   /overlay/windows/menu/close           closes the menu
//   /overlay/windows/settings             host of the settings window
//   /overlay/privacy/window/accept        (also privacy, terms)

namespace engine {
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

class PictureManifest;

void AddShellPictures(PictureManifest& pictures);
// Once every screen has its content, the scene-change buttons go on top of it.
void RaiseSceneButtons(engine::Scene& scene);

void BuildShell(engine::Scene& scene);

}  // namespace Tavrix::Scene
