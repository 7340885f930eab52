/*
 * Chooses, builds and owns the game's one ad wrapper, with the SDK and presenter beneath it when
 * none were given. The settings pick the fake or the SDK-backed wrapper, and only the latter needs
 * the layers below. Each layer holds a reference to the next one down, so teardown runs from the
 * wrapper downwards.
 */
#include "ad/ad_wrapper.h"

#include <utility>

#include "ad/ad_wrapper_android_ios.h"
#include "ad/ad_wrapper_fake.h"
#include "ad/demo_ad_sdk.h"
#include "ad/headless_ad_presenter.h"

namespace Tavrix::Ad::Wrapper {

AdWrapper::AdWrapper(Services services) : _services(std::move(services)) {}

AdWrapper::~AdWrapper() {
  _instance.reset();
  _demoSdk.reset();
  _headless.reset();
}

IAdWrapper& AdWrapper::CreateWrapper() {
  // The old wrapper goes before the demo SDK it may still refer to. A headless presenter is kept
  // and used again.
  _instance.reset();
  _demoSdk.reset();
  if (_services.settings.Wrapper == AdsSettings::WRAPPER_FAKE) {
    _instance = std::make_unique<AdWrapperFake>(_services.settings.FakeShowsAds, _services.scheduler);
    return *_instance;
  }
  AdSdk* sdk = _services.platformSdk;
  if (sdk == nullptr) {
    IAdPresenter* presenter = _services.presenter;
    if (presenter == nullptr) {
      if (!_headless) _headless = std::make_unique<HeadlessAdPresenter>(_services.scheduler);
      presenter = _headless.get();
    }
    _demoSdk = std::make_unique<DemoAdSdk>(_services.scheduler, *presenter, _services.settings.Demo);
    sdk = _demoSdk.get();
  }
  auto wrapper =
      std::make_unique<AdWrapperAndroidIOS>(*sdk, _services.settings.Keys(), _services.store, _services.scheduler);
  AdWrapperAndroidIOS& started = *wrapper;
  // Stored before Start, so that Get already finds the wrapper if start-up leads back here; the
  // move leaves the reference valid.
  _instance = std::move(wrapper);
  started.Start();
  return *_instance;
}

IAdWrapper& AdWrapper::Instanse() {
  if (!_instance) return CreateWrapper();
  return *_instance;
}

nlohmann::ordered_json AdWrapper::DumpState() const {
  // Becomes a JSON null, not an empty object.
  if (!_instance) return nullptr;
  auto state = _instance->DumpState();
  if (_demoSdk) state["DemoAdSdk"] = _demoSdk->DumpState();
  return state;
}

}  // namespace Tavrix::Ad::Wrapper
