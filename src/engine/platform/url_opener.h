#pragma once
// Opening a web address or a store page with the device's handler (the
// browser, the store app). Behind an interface so that tests substitute it
// and never start a browser.

#include <string>
#include <vector>

namespace engine {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // Hands `url` to the device's handler. Returns an error text, empty when
  // the handler took the address.
  virtual std::string Open(const std::string& url) = 0;
};

// The device's own handler. On Linux desktops it runs xdg-open and reads its
// exit status, since SDL_OpenURL there reports success even when nothing
// could open the address; a handler still running after a short wait has
// taken the address (a browser started in the foreground). Elsewhere
// SDL_OpenURL (an Intent on Android); in the browser a new tab.
class DeviceUrlOpener final : public IUrlOpener {
 public:
  DeviceUrlOpener() = default;
  DeviceUrlOpener(const DeviceUrlOpener&) = delete;
  DeviceUrlOpener& operator=(const DeviceUrlOpener&) = delete;
  ~DeviceUrlOpener() override;

  std::string Open(const std::string& url) override;

 private:
  // Handlers that were still running when Open returned; reaped later.
  std::vector<int> _running;
};

}  // namespace engine
