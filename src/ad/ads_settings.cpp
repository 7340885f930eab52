/*
 * Turns the app configuration into ad settings the caller can use without checking for failure,
 * replacing a record it cannot read as a whole.
 */
#include "ad/ads_settings.h"

#include "engine/base/log.h"
#include "engine/data/json_record.h"

namespace Tavrix::Ad {

AdsSettings AdsSettings::FromAppConfig(const nlohmann::ordered_json& config) {
  if (!config.is_object()) return {};
  const auto ads = config.find("Ads");
  if (ads == config.end()) return {};
  auto result = engine::json::FromJson<AdsSettings>(*ads);
  if (!result) {
    engine::log::Error("Ads configuration: {0}; using the built-in ad settings", result.Error());
    return {};
  }
  AdsSettings settings = std::move(result).Value();
  // The match is exact, so "Fake" falls back to demo too. Only the name is replaced; the other
  // values read stay.
  if (settings.Wrapper != WRAPPER_DEMO && settings.Wrapper != WRAPPER_FAKE) {
    engine::log::Error("Ads configuration: unknown wrapper \"{0}\" (demo or fake); using demo", settings.Wrapper);
    settings.Wrapper = std::string(WRAPPER_DEMO);
  }
  return settings;
}

}  // namespace Tavrix::Ad
