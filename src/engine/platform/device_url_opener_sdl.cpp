// The device URL opener where SDL_OpenURL tells the truth (Android's Intent).
#if (!defined(__linux__) || defined(__ANDROID__)) && !defined(__EMSCRIPTEN__)

#include <SDL.h>

#include "engine/platform/url_opener.h"

namespace engine {

DeviceUrlOpener::~DeviceUrlOpener() = default;

std::string DeviceUrlOpener::Open(const std::string& url) {
  if (url.empty()) return "empty address";
  if (SDL_OpenURL(url.c_str()) == 0) return {};
  const char* error = SDL_GetError();
  return error != nullptr && *error != '\0' ? std::string(error) : std::string("the device has no handler for it");
}

}  // namespace engine

#endif
