/*
 * Reads the source of the online sheets from the configuration and builds the address of a single
 * sheet. Bad settings are logged and leave a field empty, which IsSet reports as unset; SheetUrl
 * does not check this itself, so callers ask IsSet first.
 */
#include "config/sheets_config.h"

#include "engine/base/log.h"

#include <fmt/format.h>

namespace Tavrix::Config {
namespace {

// An absent key gives an empty string silently; a value of another type, null included, gives one
// with an error.
std::string ReadString(const nlohmann::ordered_json& config, const char* key) {
  const auto found = config.find(key);
  if (found == config.end()) return {};
  if (!found->is_string()) {
    engine::log::Error("Sheets config: {0} must be a string, found {1}; the online sheets are not fetched", key,
                       found->type_name());
    return {};
  }
  return found->get<std::string>();
}

}  // namespace

SheetsConfig SheetsConfig::FromAppConfig(const nlohmann::ordered_json& config) {
  SheetsConfig sheets;
  // On a non-object, `find` reports each key as absent, so without this check a malformed
  // configuration would pass for an unset one.
  if (!config.is_object()) {
    engine::log::Error("Sheets config: the configuration is not an object but {0}; the online sheets are not fetched",
                       config.type_name());
    return sheets;
  }
  sheets.ServiceBase = ReadString(config, "SheetsServiceBase");
  sheets.DocumentId = ReadString(config, "SheetsDocumentId");
  if (sheets.ServiceBase.empty()) {
    engine::log::Info("Sheets config: no online sheet source is set; the built-in balance applies");
  } else if (sheets.DocumentId.empty()) {
    engine::log::Error("Sheets config: SheetsServiceBase is set but SheetsDocumentId is empty; "
                       "the online sheets are not fetched");
  }
  return sheets;
}

// Encoding keeps a '&' or space in the id or name from breaking the query: "Map 1" becomes
// "Map%201". The base goes in unencoded.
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
    // Where char is signed, byte 0xC3 would be negative and index outside HEX; unsigned, it splits
    // into 12 and 3, giving %C3.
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
