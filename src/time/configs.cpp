/*
 * Keeps process-wide settings in static members: the time server addresses, an ad switch and the
 * build date. They start from built-in values; loading restores those first, then overrides the
 * addresses and the switch from JSON, key by key, logging values of the wrong type. The build date
 * comes from the compiler, not from the JSON, and the latest trusted time is derived from it.
 */
#include "time/configs.h"

#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace Tavrix {

std::vector<std::string> Configs::DefaultUrlTimeServer() {
  return {"https://worldtimeapi.org/api/timezone/Etc/UTC", "http://worldclockapi.com/api/json/utc/now"};
}

// The date is that of this source file's last compilation, so an incremental build that skips the
// file keeps the older date.
engine::DateTime Configs::DefaultBuildDate() {
  // __DATE__ is "Mmm dd yyyy" (the day padded with a space).
  static constexpr std::string_view MONTHS = "JanFebMarAprMayJunJulAugSepOctNovDec";
  constexpr std::string_view date = __DATE__;
  // Each month takes three letters, so "Mar" is found at offset 6 and gives 6 / 3 + 1 = 3.
  const int month = static_cast<int>(MONTHS.find(date.substr(0, 3)) / 3) + 1;
  const int day = (date[4] == ' ' ? 0 : date[4] - '0') * 10 + (date[5] - '0');
  const int year = std::stoi(std::string(date.substr(7, 4)));
  return engine::DateTime::FromCivil(year, month, day, 0, 0, 0, 0, engine::DateTimeKind::Utc);
}

engine::DateTime Configs::LatestTrustedTime() {
  const engine::CivilTime c = BuildDate.Civil();
  // 29 February maps to 1 March when the later year has no such day.
  auto later = engine::DateTime::TryFromCivil(c.year + TRUSTED_YEARS_AHEAD, c.month, c.day, 0, 0, 0, 0,
                                              engine::DateTimeKind::Utc);
  return later ? *later
               : engine::DateTime::FromCivil(c.year + TRUSTED_YEARS_AHEAD, 3, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
}

// These initialisers run in definition order during static initialisation; static initialisers in
// other source files must not rely on them having run.
std::vector<std::string> Configs::UrlTimeServer = Configs::DefaultUrlTimeServer();
bool Configs::AdFeature = Configs::DEFAULT_AD_FEATURE;
engine::DateTime Configs::BuildDate = Configs::DefaultBuildDate();

void Configs::ResetToDefaults() {
  UrlTimeServer = DefaultUrlTimeServer();
  AdFeature = DEFAULT_AD_FEATURE;
  BuildDate = DefaultBuildDate();
}

void Configs::Load(const nlohmann::ordered_json& config) {
  // Resetting first keeps values of an earlier load from surviving when the new configuration
  // omits them.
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
        // The type test must come first, because get_ref throws on a non-string.
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
          engine::log::Error("Configs: UrlTimeServer[{0}] must be a non-empty string, found {1}; entry skipped", i,
                             entry.is_string() ? "an empty string" : entry.type_name());
          continue;
        }
        loaded.push_back(entry.get<std::string>());
      }
      // The loaded list replaces the built-in one without merging, so an empty array leaves no
      // addresses.
      UrlTimeServer = std::move(loaded);
    }
  }

  if (const auto ad = config.find("AdFeature"); ad != config.end()) {
    // Numbers and strings such as 1 or "true" are rejected, not converted.
    if (!ad->is_boolean()) {
      engine::log::Error("Configs: AdFeature must be a boolean, found {0}; using {1}", ad->type_name(),
                         DEFAULT_AD_FEATURE);
    } else {
      AdFeature = ad->get<bool>();
    }
  }
}

}  // namespace Tavrix
