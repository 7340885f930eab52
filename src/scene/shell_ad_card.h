#pragma once
// The "AdCard" template: the on-screen ad, an in-house ad for one of the
// game's own features drawn from the game's art, with its countdown.

namespace Tavrix::Scene {

class PrefabRegistry;

void AddAdCardTemplate(PrefabRegistry& templates);

}  // namespace Tavrix::Scene
