#include "rating/store_page_config.h"

#include <algorithm>

#include "engine/base/log.h"

namespace Tavrix::RateUs {

namespace {

// Android package names: dot-separated words of letters, digits and '_'.
bool IsPackageName(std::string_view text) {
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
  });
}

// The member `name` when it is a non-empty string; null otherwise (logged
// when present but unusable).
const std::string* ReadText(const nlohmann::ordered_json& config, const char* name, std::string_view fallback) {
  const auto found = config.find(name);
  if (found == config.end()) return nullptr;
  if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
    engine::log::Error("StorePageConfig: {0} must be a non-empty string, found {1}; using \"{2}\"", name,
                       found->is_string() ? "an empty string" : found->type_name(), fallback);
    return nullptr;
  }
  return &found->get_ref<const std::string&>();
}

// An address prefix starts with a scheme: a letter, then letters, digits,
// '+', '-' or '.', then ':'.
bool StartsWithScheme(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!isLetter(text.front())) return false;
  return std::all_of(text.begin() + 1, text.begin() + static_cast<std::ptrdiff_t>(colon),
                     [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; });
}

}  // namespace

StorePageConfig StorePageConfig::FromAppConfig(const nlohmann::ordered_json& config) {
  StorePageConfig result;
  if (!config.is_object()) return result;
  if (const std::string* prefix = ReadText(config, "StoreUrlPrefix", DEFAULT_URL_PREFIX)) {
    if (StartsWithScheme(*prefix)) {
      result.StoreUrlPrefix = *prefix;
    } else {
      // The device's handler is given the address as it stands; anything
      // but an address could be taken for something else.
      engine::log::Error("StorePageConfig: StoreUrlPrefix \"{0}\" does not start with an address scheme; using \"{1}\"",
                         *prefix, DEFAULT_URL_PREFIX);
    }
  }
  if (const std::string* id = ReadText(config, "StorePackageId", DEFAULT_PACKAGE_ID)) {
    if (IsPackageName(*id)) {
      result.StorePackageId = *id;
    } else {
      // Only a package name may be appended to the store address; anything
      // else could change which page or query the address opens.
      engine::log::Error("StorePageConfig: StorePackageId \"{0}\" is not a package name; using \"{1}\"", *id,
                         DEFAULT_PACKAGE_ID);
    }
  }
  return result;
}

}  // namespace Tavrix::RateUs
