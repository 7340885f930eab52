#pragma once
// Where the accepted rate-us prompt sends the player: the store's address
// prefix and the game's store package id, supplied with the build in
// assets/config.json ("StoreUrlPrefix", "StorePackageId"). A desktop build
// can be given the store's web address through `--config FILE`:
//   { "StoreUrlPrefix": "https://play.google.com/store/apps/details?id=" }
//
// The app binds one StorePageConfig in the container before installing the
// managers:
//   _storePage = RateUs::StorePageConfig::FromAppConfig(config);
//   container.Bind(_storePage);

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Tavrix::RateUs {

struct StorePageConfig {
  static constexpr std::string_view DEFAULT_URL_PREFIX = "market://details?id=";
  static constexpr std::string_view DEFAULT_PACKAGE_ID = "com.tavrix.reelhaven";

  std::string StoreUrlPrefix{DEFAULT_URL_PREFIX};
  std::string StorePackageId{DEFAULT_PACKAGE_ID};

  // The values of `config`'s members "StoreUrlPrefix" and "StorePackageId".
  // An absent member keeps its built-in value; one that is not a non-empty
  // string, a prefix that does not start with an address scheme ("market:",
  // "https:"), or a package id that is not a package name (letters, digits,
  // '_' and '.'), is logged as an error and keeps it too.
  static StorePageConfig FromAppConfig(const nlohmann::ordered_json& config);

  // The store page: prefix followed by the package id.
  std::string PageUrl() const { return StoreUrlPrefix + StorePackageId; }
};

}  // namespace Tavrix::RateUs
