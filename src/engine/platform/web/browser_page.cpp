/*
 * Passes each call through an EM_JS function to the page's Module.reelhavenPage object, which must
 * exist before the first call; without Emscripten the same functions have empty bodies, so callers
 * need no #if of their own.
 */
#include "engine/platform/web/browser_page.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, reelhaven_page_show_file, (const char* path, int screenshot), {
  Module.reelhavenPage.showFile(UTF8ToString(path), screenshot !== 0);
});
EM_JS(void, reelhaven_page_first_frame, (), { Module.reelhavenPage.firstFrame(); });
EM_JS(void, reelhaven_page_frame_time, (double ms), { Module.reelhavenPage.frameTime(ms); });
EM_JS(void, reelhaven_page_stopped, (int code), { Module.reelhavenPage.stopped(code); });
// clang-format on

namespace engine::browser {
// The C string is only borrowed for this call: UTF8ToString copies it into a JavaScript string
// before showFile gets it, so the page may keep the path after `path` is gone.
void ShowScriptFile(const std::string& path, bool screenshot) { reelhaven_page_show_file(path.c_str(), screenshot); }
void ReportFirstFrame() { reelhaven_page_first_frame(); }
void ReportFrameTime(double milliseconds) { reelhaven_page_frame_time(milliseconds); }
void ReportStopped(int exit_code) { reelhaven_page_stopped(exit_code); }
}  // namespace engine::browser

#else

namespace engine::browser {
void ShowScriptFile(const std::string&, bool) {}
void ReportFirstFrame() {}
void ReportFrameTime(double) {}
void ReportStopped(int) {}
}  // namespace engine::browser

#endif
