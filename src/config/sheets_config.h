#pragma once
// Where the online balance sheets live: the spreadsheet service's base
// address and the document id, supplied with the build in assets/config.json
// ("SheetsServiceBase", "SheetsDocumentId"; `--config FILE` may override
// them, for instance to point the game at a local `reelhaven-sheets`). The
// game ships with both unset: nothing is requested and the built-in balance
// (the same values as assets/sheets/) applies.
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
  // Either empty: no online sheets; the built-in balance applies at once.
  std::string ServiceBase;
  std::string DocumentId;

  // Whether sheets are fetched: both the base and the document id are given.
  bool IsSet() const { return !ServiceBase.empty() && !DocumentId.empty(); }

  // The values of `config`'s members "SheetsServiceBase" and
  // "SheetsDocumentId" (absent or empty: unset). A member that is not a
  // string, or a base without a document id, is logged as an error and the
  // sheets stay unset; an unset source is logged once as information.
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
