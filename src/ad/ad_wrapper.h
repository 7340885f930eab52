#pragma once
// Holds the single ad wrapper of the game. CreateWrapper builds the one the
// ad settings name: "demo" gives the SDK-backed AdWrapperAndroidIOS over the
// platform's ad SDK when one is given, else over the desktop DemoAdSdk
// (showing its ads through the given presenter, else a headless one);
// "fake" gives AdWrapperFake. Instanse returns the wrapper, creating it on
// first use.
//
// The holder belongs to the ad manager (one per game), not to a global, so
// that every run and every test starts without a wrapper.

#include <memory>

#include "ad/ads_settings.h"
#include "ad/i_ad_wrapper.h"

namespace engine {
class IKeyValueStore;
class Scheduler;
}  // namespace engine

namespace Tavrix::Ad::Wrapper {

class AdSdk;
class DemoAdSdk;
class HeadlessAdPresenter;
class IAdPresenter;

class AdWrapper {
 public:
  // Everything the wrappers need; all outlive the holder. `store`,
  // `platformSdk` and `presenter` may be null.
  struct Services {
    engine::Scheduler& scheduler;
    engine::IKeyValueStore* store = nullptr;
    AdsSettings settings;
    AdSdk* platformSdk = nullptr;
    IAdPresenter* presenter = nullptr;
  };

  explicit AdWrapper(Services services);
  ~AdWrapper();
  AdWrapper(const AdWrapper&) = delete;
  AdWrapper& operator=(const AdWrapper&) = delete;

  // Creates a new wrapper (replacing any earlier one) and starts it.
  IAdWrapper& CreateWrapper();
  IAdWrapper& Instanse();
  // The wrapper, or null before CreateWrapper.
  IAdWrapper* Get() const { return _instance.get(); }
  // The desktop SDK when the wrapper runs over it, else null.
  DemoAdSdk* Demo() const { return _demoSdk.get(); }
  // The presenter the desktop SDK shows through when none was given.
  HeadlessAdPresenter* Headless() const { return _headless.get(); }

  nlohmann::ordered_json DumpState() const;

 private:
  Services _services;
  // Destroyed in reverse: the wrapper first, then the SDK, then the presenter.
  std::unique_ptr<HeadlessAdPresenter> _headless;
  std::unique_ptr<DemoAdSdk> _demoSdk;
  std::unique_ptr<IAdWrapper> _instance;
};

}  // namespace Tavrix::Ad::Wrapper
