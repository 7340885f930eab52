#pragma once
// Reads gettext PO files, the format translation tools (Poedit, Weblate,
// msgfmt) open and write. Each entry keeps its key (msgctxt), the English
// source (msgid, msgid_plural), the translations (msgstr, msgstr[N]), the
// translator comments ("#." and "# " lines) and the flags ("#," line).
// Obsolete entries ("#~") are skipped. The header entry (empty msgid)
// becomes `header`, one "Name: value" pair per line.
//
//   engine::PoParseResult parsed = engine::ParsePo(text, "de.po");
//   if (!parsed.error.empty()) ...;  // "de.po:12: msgstr without msgid"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PoEntry {
  std::string context;    // msgctxt: the key code refers to the text by
  std::string id;         // msgid: the English source
  std::string idPlural;   // msgid_plural, empty for a text without plurals
  std::vector<std::string> strs;  // msgstr, or msgstr[0], msgstr[1], ...
  std::vector<std::string> flags;  // "csharp-format", "fuzzy", ...
  std::string comment;    // translator comments, one per line
  int line = 0;           // where the entry starts

  bool HasFlag(std::string_view flag) const;
};

struct PoCatalog {
  std::map<std::string, std::string> header;
  std::vector<PoEntry> entries;
};

struct PoParseResult {
  PoCatalog catalog;
  std::string error;  // "<name>:<line>: <what>", empty when the file reads
};

PoParseResult ParsePo(std::string_view text, std::string_view name);

}  // namespace engine
