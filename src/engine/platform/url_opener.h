#pragma once
// Opening a web address or a store page with the device's handler (the
// browser, the store app). Behind an interface so that tests substitute it
// and never start a browser.

#include <string>

namespace engine {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // Hands `url` to the device's handler. Returns an error text, empty when
  // the handler took the address.
  virtual std::string Open(const std::string& url) = 0;
};

// SDL_OpenURL: xdg-open on Linux desktops, an Intent on Android.
class SdlUrlOpener final : public IUrlOpener {
 public:
  std::string Open(const std::string& url) override;
};

}  // namespace engine
