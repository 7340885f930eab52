#include "time/configs.h"

#include "engine/base/log.h"

namespace Tavrix {

std::vector<std::string> Configs::DefaultUrlTimeServer() {
  return {"https://worldtimeapi.org/api/timezone/Etc/UTC", "http://worldclockapi.com/api/json/utc/now"};
}

std::vector<std::string> Configs::UrlTimeServer = Configs::DefaultUrlTimeServer();
bool Configs::AdFeature = Configs::DEFAULT_AD_FEATURE;

void Configs::ResetToDefaults() {
  UrlTimeServer = DefaultUrlTimeServer();
  AdFeature = DEFAULT_AD_FEATURE;
}

void Configs::Load(const nlohmann::ordered_json& config) {
  ResetToDefaults();
  if (!config.is_object()) {
    engine::log::Error("Configs: the configuration is not an object but {0}; using the built-in values",
                       config.type_name());
    return;
  }

  if (const auto urls = config.find("UrlTimeServer"); urls != config.end()) {
    if (!urls->is_array()) {
      engine::log::Error("Configs: UrlTimeServer must be an array of strings, found {0}; using the built-in addresses",
                         urls->type_name());
    } else {
      std::vector<std::string> loaded;
      for (size_t i = 0; i < urls->size(); ++i) {
        const auto& entry = (*urls)[i];
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
          engine::log::Error("Configs: UrlTimeServer[{0}] must be a non-empty string, found {1}; entry skipped", i,
                             entry.is_string() ? "an empty string" : entry.type_name());
          continue;
        }
        loaded.push_back(entry.get<std::string>());
      }
      UrlTimeServer = std::move(loaded);
    }
  }

  if (const auto ad = config.find("AdFeature"); ad != config.end()) {
    if (!ad->is_boolean()) {
      engine::log::Error("Configs: AdFeature must be a boolean, found {0}; using {1}", ad->type_name(),
                         DEFAULT_AD_FEATURE);
    } else {
      AdFeature = ad->get<bool>();
    }
  }
}

}  // namespace Tavrix
