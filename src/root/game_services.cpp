/*
 * Hands the program's services to the container, which receives references and not ownership.
 * Members are checked one at a time in the order written, so the first unset one stops the binding
 * when the earlier ones are already in the container.
 */
#include "root/game_services.h"

#include <string>

#include "ad/ads_settings.h"
#include "analytics/analytics_wrapper.h"
#include "analytics/i_social_sdk.h"
#include "config/sheets_config.h"
#include "core/container.h"
#include "core/texts.h"
#include "engine/audio/audio_system.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"
#include "rating/store_page_config.h"
#include "sound/privacy_config.h"
#include "sound/sound_files.h"

namespace Tavrix {
namespace {

// T comes from the member's declared pointer type, so a clock is bound as engine::IClock whatever
// class implements it, and managers must resolve it by that type. The member text serves the error
// alone: a null clock gives "GameServices::clock is not set".
template <typename T>
void BindService(Container& container, T* service, const char* member) {
  if (service == nullptr) throw ContainerException(std::string("GameServices::") + member + " is not set");
  container.Bind<T>(*service);
}

}  // namespace

void GameServices::Bind(Container& container) const {
  BindService(container, store, "store");
  BindService(container, clock, "clock");
  BindService(container, http, "http");
  BindService(container, dump, "dump");
  BindService(container, urlOpener, "urlOpener");
  BindService(container, audio, "audio");
  BindService(container, scene, "scene");
  BindService(container, analytics, "analytics");
  BindService(container, socialSdk, "socialSdk");
  BindService(container, sheets, "sheets");
  BindService(container, privacy, "privacy");
  BindService(container, storePage, "storePage");
  BindService(container, adsSettings, "adsSettings");
  BindService(container, texts, "texts");
  BindService(container, soundFiles, "soundFiles");
}

}  // namespace Tavrix
