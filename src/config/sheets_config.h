#pragma once
// Where the online balance sheets live: the spreadsheet service's base
// address and the document id, supplied with the build in assets/config.json
// ("SheetsServiceBase", "SheetsDocumentId"; `--config FILE` may override
// them, for instance to point the game at a local `reelhaven-sheets`).
//
// The game program reads one from its configuration and binds it in the
// container before installing the managers (app::GameApp::StartGame):
//   _sheets = Config::SheetsConfig::FromAppConfig(config);
//   container.Bind<Config::SheetsConfig>(_sheets);

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Tavrix::Config {

struct SheetsConfig {
  static constexpr std::string_view DEFAULT_SERVICE_BASE = "https://docs.google.com";
  static constexpr std::string_view DEFAULT_DOCUMENT_ID = "1Reelhaven-balance-sheets";

  // Empty: no online sheets (tests, offline runs); the built-in balance
  // applies at once.
  std::string ServiceBase{DEFAULT_SERVICE_BASE};
  std::string DocumentId{DEFAULT_DOCUMENT_ID};

  // The values of `config`'s members "SheetsServiceBase" and
  // "SheetsDocumentId". An absent member keeps its built-in value; one that
  // is not a non-empty string is logged as an error and keeps it too, except
  // an empty "SheetsServiceBase", which turns the online sheets off.
  static SheetsConfig FromAppConfig(const nlohmann::ordered_json& config);

  // The CSV export address of one sheet of the document:
  //   base + "/spreadsheets/d/" + id + "/gviz/tq?usp=sharing&tqx=out:csv&sheet=" + name
  // with the id and the name percent-encoded, and a trailing '/' of the base
  // dropped.
  std::string SheetUrl(std::string_view sheetName) const;
};

// Every byte outside A-Z a-z 0-9 - . _ ~ as %XX.
std::string PercentEncode(std::string_view text);

}  // namespace Tavrix::Config
