/*
 * Takes the address from parsed configuration if it passes a text check of scheme, host and
 * characters, and otherwise leaves the default in place.
 */
#include "sound/privacy_config.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"

namespace Tavrix::Sound {

bool IsWebAddress(std::string_view url) {
  std::string lower(url.substr(0, std::min<size_t>(url.size(), 8)));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  size_t host = 0;
  if (lower.starts_with("https://")) {
    host = 8;
  } else if (lower.starts_with("http://")) {
    host = 7;
  } else {
    return false;
  }
  if (url.size() <= host || url[host] == '/') return false;
  // No spaces or control characters anywhere: the address goes to the
  // system's URL handler as it stands.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

PrivacyConfig PrivacyConfig::FromAppConfig(const nlohmann::ordered_json& config) {
  PrivacyConfig result;
  if (!config.is_object()) return result;
  const auto found = config.find("PrivacyPolicyUrl");
  if (found == config.end()) return result;
  // Gives null instead of throwing when the value is not a string.
  const auto* url = found->get_ptr<const std::string*>();
  if (url == nullptr || !IsWebAddress(*url)) {
    engine::log::Error("Configs: PrivacyPolicyUrl must be an http or https address; using {0}",
                       DEFAULT_PRIVACY_POLICY_URL);
    return result;
  }
  result.PrivacyPolicyUrl = *url;
  return result;
}

}  // namespace Tavrix::Sound
