// The device URL opener of the browser build: a new tab. The browser says
// whether it opened one (a blocked pop-up gives none); the new tab gets no
// hold on the game's page.
#if defined(__EMSCRIPTEN__)

#include <emscripten/emscripten.h>

#include "engine/platform/url_opener.h"

// clang-format off
EM_JS(int, reelhaven_open_tab, (const char* url), {
  const tab = window.open(UTF8ToString(url), "_blank");
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});
// clang-format on

namespace engine {

DeviceUrlOpener::~DeviceUrlOpener() = default;

std::string DeviceUrlOpener::Open(const std::string& url) {
  if (url.empty()) return "empty address";
  if (reelhaven_open_tab(url.c_str()) != 0) return {};
  return "the browser opened no new tab (a pop-up blocker?)";
}

}  // namespace engine

#endif
