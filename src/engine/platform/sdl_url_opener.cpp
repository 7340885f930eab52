/*
 * Hands a URL to SDL_OpenURL and returns an empty string on success, otherwise a text saying why
 * not.
 */
#include <SDL.h>

#include "engine/platform/url_opener.h"

namespace engine {

std::string SdlUrlOpener::Open(const std::string& url) {
  if (url.empty()) return "empty address";
  if (SDL_OpenURL(url.c_str()) == 0) return {};
  const char* error = SDL_GetError();
  return error != nullptr && *error != '\0' ? std::string(error) : std::string("the device has no handler for it");
}

}  // namespace engine
