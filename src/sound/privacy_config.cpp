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

namespace {

// The address under `name`: empty when absent, empty or not a web address
// (logged).
std::string PageAddress(const nlohmann::ordered_json& config, const char* name) {
  const auto found = config.find(name);
  if (found == config.end()) return {};
  const auto* url = found->get_ptr<const std::string*>();
  if (url != nullptr && url->empty()) return {};
  if (url == nullptr || !IsWebAddress(*url)) {
    engine::log::Error("Configs: {0} must be an http or https address or empty; the game shows no page", name);
    return {};
  }
  return *url;
}

}  // namespace

PrivacyConfig PrivacyConfig::FromAppConfig(const nlohmann::ordered_json& config) {
  PrivacyConfig result;
  if (!config.is_object()) return result;
  result.PrivacyPolicyUrl = PageAddress(config, "PrivacyPolicyUrl");
  result.TermsUrl = PageAddress(config, "TermsUrl");
  return result;
}

}  // namespace Tavrix::Sound
