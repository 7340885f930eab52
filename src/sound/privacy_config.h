#pragma once
// The privacy-policy page's address, supplied with the build in
// assets/config.json ("PrivacyPolicyUrl"; `--config FILE` may override it).
//
// The app binds one PrivacyConfig in the container before installing the
// managers:
//   static Sound::PrivacyConfig privacy = Sound::PrivacyConfig::FromAppConfig(config);
//   container.Bind(privacy);

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Tavrix::Sound {

struct PrivacyConfig {
  static constexpr std::string_view DEFAULT_PRIVACY_POLICY_URL = "https://reelhaven.example/privacy";

  std::string PrivacyPolicyUrl{DEFAULT_PRIVACY_POLICY_URL};

  // The value of `config`'s member "PrivacyPolicyUrl". An absent member keeps
  // the built-in address; one that is not an http or https address is logged
  // as an error and keeps it too.
  static PrivacyConfig FromAppConfig(const nlohmann::ordered_json& config);
};

// An absolute http:// or https:// address with a host: what the game opens in
// the device's browser (never a file, a program or another scheme).
bool IsWebAddress(std::string_view url);

}  // namespace Tavrix::Sound
