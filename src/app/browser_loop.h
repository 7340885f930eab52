#pragma once
// The browser build's frame loop: the browser calls one frame per display
// refresh (requestAnimationFrame); nothing blocks and nothing runs on another
// thread.

#include <memory>

#include "app/game_app.h"

namespace app {

// Starts `game` and hands its frames to the browser; returns at once, the
// game living on until its script ends (browser build only).
int RunInBrowser(std::unique_ptr<GameApp> game);

}  // namespace app
