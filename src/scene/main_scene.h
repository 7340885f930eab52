#pragma once
// The main scene's fixed content: the screen's background, the title, and
// the root node "music" that carries the music source. The game's screens
// are built under "screens" by their own views.

namespace engine {
class Scene;
}

namespace Tavrix::Scene {

// Pictures the main scene draws; loaded (and checked) at start-up.
inline constexpr const char* MAIN_SCENE_PICTURES[] = {"coin"};

void BuildMainScene(engine::Scene& scene);

}  // namespace Tavrix::Scene
