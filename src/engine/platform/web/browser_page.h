#pragma once
// What the game tells the page it runs in (web/index.html, web/game.js). On
// the desktop there is no page and these do nothing.

#include <string>

namespace engine::browser {

// Shows a file a script command wrote: a dump as the text of
// <pre id="dump-NAME">, a screenshot as <img id="shot-NAME">, NAME being the
// command's path.
void ShowScriptFile(const std::string& path, bool screenshot);
// The first frame has been drawn (the page measures its start-up time).
void ReportFirstFrame();
// One frame took `milliseconds` of the page's time (the page keeps them
// while it is asked to, for the frame-time figures).
void ReportFrameTime(double milliseconds);
// The game stopped (its script ended, or start-up failed) with `exit_code`.
void ReportStopped(int exit_code);

}  // namespace engine::browser
