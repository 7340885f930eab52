#include "app/browser_loop.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include "engine/base/log.h"
#include "engine/platform/web/browser_key_value_store.h"
#include "engine/platform/web/browser_page.h"

namespace app {
namespace {

// The running game; it outlives RunInBrowser, whose caller returns to the
// browser.
std::unique_ptr<GameApp> g_game;
// Frames held back while a save is still being committed: a save is made
// durable before the game goes on. A browser that never answers holds the
// game no longer than this.
constexpr int kMaxHeldFrames = 120;
int g_held_frames = 0;

void OneFrame() {
  if (engine::BrowserKeyValueStore::PendingWrites() > 0 && g_held_frames < kMaxHeldFrames) {
    if (++g_held_frames == kMaxHeldFrames)
      engine::log::Warning("KeyValueStore: the browser has not confirmed a save for {} frames; going on",
                           kMaxHeldFrames);
    return;
  }
  g_held_frames = 0;
  const double start = emscripten_get_now();
  const bool going_on = g_game->Step();
  engine::browser::ReportFrameTime(emscripten_get_now() - start);
  if (going_on) return;
  emscripten_cancel_main_loop();
  engine::log::Info("Reelhaven stopped");
  engine::browser::ReportStopped(g_game->ExitCode());
}

}  // namespace

int RunInBrowser(std::unique_ptr<GameApp> game) {
  g_game = std::move(game);
  if (!g_game->Start()) {
    engine::browser::ReportStopped(g_game->ExitCode());
    return g_game->ExitCode();
  }
  emscripten_set_main_loop(OneFrame, 0, false);
  return 0;
}

}  // namespace app

#endif
