/*
 * Builds the request addresses of the online sheets from two settings of the JSON configuration.
 * FromAppConfig starts from the built-in values and lets ReadString overwrite each one that is
 * present and usable, so a bad entry costs a log line and not the start-up. SheetUrl then joins
 * the stored values with a sheet name, passing both variable parts through PercentEncode.
 */
#include "config/sheets_config.h"

#include "engine/base/log.h"

#include <fmt/format.h>

namespace Tavrix::Config {
namespace {

// `value` must hold the fallback on entry: it is left untouched and quoted in the error when the
// entry is rejected.
void ReadString(const nlohmann::ordered_json& config, const char* key, std::string& value) {
  const auto found = config.find(key);
  if (found == config.end()) return;
  // The type test comes first because get_ref throws on a value that is not a string.
  if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
    engine::log::Error("Sheets config: {0} must be a non-empty string, found {1}; using \"{2}\"", key,
                       found->is_string() ? "an empty string" : found->type_name(), value);
    return;
  }
  value = found->get<std::string>();
}

}  // namespace

SheetsConfig SheetsConfig::FromAppConfig(const nlohmann::ordered_json& config) {
  SheetsConfig sheets;
  // find() on a non-object finds nothing, so without this test a malformed configuration would
  // fall back silently.
  if (!config.is_object()) {
    engine::log::Error("Sheets config: the configuration is not an object but {0}; using the built-in values",
                       config.type_name());
    return sheets;
  }
  // An empty base is the one way to say "offline": no sheet is fetched.
  const auto base = config.find("SheetsServiceBase");
  if (base != config.end() && base->is_string() && base->get_ref<const std::string&>().empty()) {
    engine::log::Info("Sheets config: SheetsServiceBase is empty; the online sheets are not fetched");
    sheets.ServiceBase.clear();
  } else {
    ReadString(config, "SheetsServiceBase", sheets.ServiceBase);
  }
  ReadString(config, "SheetsDocumentId", sheets.DocumentId);
  return sheets;
}

std::string SheetsConfig::SheetUrl(std::string_view sheetName) const {
  std::string_view base = ServiceBase;
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return fmt::format("{0}/spreadsheets/d/{1}/gviz/tq?usp=sharing&tqx=out:csv&sheet={2}", base,
                     PercentEncode(DocumentId), PercentEncode(sheetName));
}

std::string PercentEncode(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would index outside HEX; the cast
    // keeps both halves within 0 to 15. A space (0x20) gives "%20".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      encoded.push_back(HEX[byte >> 4]);
      encoded.push_back(HEX[byte & 0x0F]);
    }
  }
  return encoded;
}

}  // namespace Tavrix::Config
