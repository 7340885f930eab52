#pragma once
// Values supplied with the build that the game reads from one static place:
// the online time services, asked in array order (first an HTTPS service
// answering `utc_datetime`, then an HTTP one answering `currentDateTime`),
// the ad switch, and the program's build date, which bounds the times an
// online answer may give. The built-in values hold until Load is given the app's
// configuration (assets/config.json with any override merged over it).

#include <nlohmann/json.hpp>

#include <string>

#include <vector>
#include "engine/time/date_time.h"

namespace Tavrix {

class Configs {
 public:
  Configs() = delete;

  static std::vector<std::string> UrlTimeServer;
  static bool AdFeature;
  // Midnight UTC of the day the program was built. An online time before it,
  // or more than TRUSTED_YEARS_AHEAD years after it, is refused.
  static engine::DateTime BuildDate;
  static constexpr int TRUSTED_YEARS_AHEAD = 20;

  // The values built into the game.
  static std::vector<std::string> DefaultUrlTimeServer();
  static constexpr bool DEFAULT_AD_FEATURE = true;
  // The compiler's date of this build (midnight UTC).
  static engine::DateTime DefaultBuildDate();
  // The latest online time believed: TRUSTED_YEARS_AHEAD years after BuildDate.
  static engine::DateTime LatestTrustedTime();

  // Sets every value from `config`: a member that is absent keeps its
  // built-in value; a member of the wrong type is logged as an error and
  // gets its built-in value; an entry of UrlTimeServer that is not a
  // non-empty string is logged and skipped. Never throws.
  static void Load(const nlohmann::ordered_json& config);
  // Back to the built-in values.
  static void ResetToDefaults();
};

}  // namespace Tavrix
