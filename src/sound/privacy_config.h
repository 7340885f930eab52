#pragma once
// The web pages of the privacy notice and the terms of use, supplied with
// the build in assets/config.json ("PrivacyPolicyUrl", "TermsUrl"; `--config
// FILE` may override them), and the data directory the privacy notice
// names. The game shows both documents itself; an address, where one is
// configured, is the secondary "open in the browser" link. Empty: no page.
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
  static constexpr std::string_view DEFAULT_PRIVACY_POLICY_URL = "";

  std::string PrivacyPolicyUrl{DEFAULT_PRIVACY_POLICY_URL};
  std::string TermsUrl;
  // Where prefs.db and analytics.jsonl are (set by the program); empty when
  // the run writes no files.
  std::string DataDirectory;

  // The values of `config`'s members "PrivacyPolicyUrl" and "TermsUrl". An
  // absent or empty member means no page; one that is not an http or https
  // address is logged as an error and means no page too.
  static PrivacyConfig FromAppConfig(const nlohmann::ordered_json& config);
};

// An absolute http:// or https:// address with a host: what the game opens in
// the device's browser (never a file, a program or another scheme).
bool IsWebAddress(std::string_view url);

}  // namespace Tavrix::Sound
