/*
 * Holds the text tables read from PO files and turns a key, its arguments and a count into the
 * string to show. AddTable parses one table and checks each translated entry against the English
 * one, so English has to be in first; LoadDirectory arranges that order. Text looks in the current
 * table, then in the English one, and falls back to the key itself. Faulty English content throws,
 * while faulty content in a translation is logged and costs only the entry or the language.
 * SetLanguage changes the current language and tells listeners through Changed.
 */
#include "core/texts.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "engine/text/po_catalog.h"

namespace Tavrix {
namespace {

// Used in the refusal message; an empty set reads "none" so that the sentence has no gap.
std::string Placeholders(const std::multiset<std::string>& set) {
  return set.empty() ? std::string("none") : fmt::format("{}", fmt::join(set, " "));
}

}  // namespace

void Texts::LoadDirectory(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // A directory that cannot be opened gives the end iterator, so the loop does nothing and ec is
  // reported after it.
  for (const auto& item : std::filesystem::directory_iterator(dir, ec))
    if (item.path().extension() == ".po") files.push_back(item.path());
  if (ec) throw TextsException(fmt::format("cannot read the texts directory {}: {}", dir.string(), ec.message()));
  std::sort(files.begin(), files.end());
  const auto english = std::find_if(files.begin(), files.end(), [](const auto& p) { return p.stem() == ENGLISH; });
  if (english == files.end()) throw TextsException(fmt::format("{} has no English table en.po", dir.string()));
  // Brings English to the front and keeps the others in name order: de, en, fr becomes en, de, fr.
  std::rotate(files.begin(), english, english + 1);
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the file stream, not text: copying an empty file sets the fail bit on text only, so
    // such a file still goes to AddTable.
    if (!in) throw TextsException(fmt::format("cannot read {}", file.string()));
    AddTable(file.stem().string(), text.str(), file.string());
  }
}

// The table is built aside and stored at the very end, so a throw or an early return leaves the
// languages read before as they were.
void Texts::AddTable(std::string_view code, std::string_view po, std::string_view source) {
  const bool english = code == ENGLISH;
  if (!english && !_tables.contains(ENGLISH))
    throw TextsException(fmt::format("{}: the English table must be read first", source));
  engine::PoParseResult parsed = engine::ParsePo(po, source);
  if (!parsed.error.empty()) {
    if (english) throw TextsException(parsed.error);
    engine::log::Error("Texts: {} cannot be read, the language is left out: {}", source, parsed.error);
    return;
  }
  Table table;
  // Without this header the table keeps its default rule, and plural texts are held to that rule's
  // number of forms.
  if (const auto forms = parsed.catalog.header.find("Plural-Forms"); forms != parsed.catalog.header.end()) {
    std::string error;
    if (auto rule = engine::PluralRule::Parse(forms->second, &error)) {
      table.rule = *rule;
    } else if (english) {
      throw TextsException(fmt::format("{}: {}", source, error));
    } else {
      engine::log::Error("Texts: {}: {}; the English plural rule applies", source, error);
    }
  }
  // Stays valid through the loop, because _tables is not changed until the new table is finished.
  const Table* reference = english ? nullptr : &_tables.find(ENGLISH)->second;

  for (engine::PoEntry& entry : parsed.catalog.entries) {
    const std::string where = fmt::format("{}:{}", source, entry.line);
    if (entry.context.empty()) {
      if (english) throw TextsException(fmt::format("{}: the text \"{}\" has no key (msgctxt)", where, entry.id));
      engine::log::Warning("Texts: {}: an entry without a key (msgctxt) is ignored", where);
      continue;
    }
    const std::string& key = entry.context;
    // Only accepted entries are in here, so after a fuzzy or refused entry a later one with the
    // same key can still fill the place.
    if (table.entries.contains(key)) {
      if (english) throw TextsException(fmt::format("{}: the key {} is there twice", where, key));
      engine::log::Warning("Texts: {}: the key {} is there twice; the first one counts", where, key);
      continue;
    }
    Entry made;
    made.plural = !entry.idPlural.empty();
    if (english) {
      // English shows its msgstr, or the source itself where that is empty.
      const std::vector<std::string> sources =
          made.plural ? std::vector<std::string>{entry.id, entry.idPlural} : std::vector<std::string>{entry.id};
      made.forms = entry.strs;
      if (made.plural && static_cast<int>(made.forms.size()) != table.rule.Count())
        throw TextsException(
            fmt::format("{}: the text {} has {} plural forms, the table's rule {}", where, key, made.forms.size(), table.rule.Count()));
      // A plural text has two sources, so an empty form 0 takes the singular and an empty form 1,
      // 2 or higher the plural. Other texts have one source, index 0.
      for (size_t i = 0; i < made.forms.size(); ++i)
        if (made.forms[i].empty()) made.forms[i] = sources[std::min(i, sources.size() - 1)];
      // Each form must parse here, since the check of a translation uses the English result
      // without testing it.
      for (const std::string& form : made.forms) {
        std::string error;
        if (!engine::CompositePlaceholders(form, &error))
          throw TextsException(fmt::format("{}: the text {} cannot be formatted: {}", where, key, error));
      }
    } else {
      // Untranslated (empty) and fuzzy entries are not used: English shows.
      if (entry.HasFlag("fuzzy") ||
          std::all_of(entry.strs.begin(), entry.strs.end(), [](const std::string& s) { return s.empty(); }))
        continue;
      const Entry* base = Find(*reference, key);
      if (base == nullptr) {
        engine::log::Warning("Texts: {}: the key {} is not in the English table; ignored", where, key);
        continue;
      }
      if (base->plural != made.plural) {
        engine::log::Error("Texts: {}: the text {} is refused: {} plural forms where English has {}", where, key,
                           made.plural ? "it has" : "it has no", base->plural ? "them" : "none");
        continue;
      }
      // Text picks a form by the rule's index, so the number of forms has to match the rule.
      if (made.plural && static_cast<int>(entry.strs.size()) != table.rule.Count()) {
        engine::log::Error("Texts: {}: the text {} is refused: {} plural forms, the language has {}", where, key,
                           entry.strs.size(), table.rule.Count());
        continue;
      }
      // Every form must take the same arguments as the English text (its
      // plural form for plural texts).
      const auto expected = engine::CompositePlaceholders(base->forms.back());
      // The break below leaves only the loop over the forms; the flag carries the refusal out, and
      // one bad form drops the whole entry.
      bool refused = false;
      for (const std::string& form : entry.strs) {
        std::string error;
        const auto found = engine::CompositePlaceholders(form, &error);
        if (!found) {
          engine::log::Error("Texts: {}: the text {} is refused: {}", where, key, error);
        } else if (*found != *expected) {
          engine::log::Error("Texts: {}: the text {} is refused: its placeholders {} differ from the English {}",
                             where, key, Placeholders(*found), Placeholders(*expected));
        } else {
          continue;
        }
        refused = true;
        break;
      }
      if (refused) continue;
      // Not empty here: all_of is true for an empty list, so an entry without strings was skipped
      // as untranslated. Text relies on this when it takes the front form.
      made.forms = entry.strs;
    }
    table.entries.emplace(key, std::move(made));
  }

  Language language{std::string(code), std::string(code)};
  if (const auto name = parsed.catalog.header.find("X-Language-Name"); name != parsed.catalog.header.end())
    language.name = name->second;
  // A code that is read again loses its earlier line, so the list names each language once.
  std::erase_if(_languages, [&](const Language& l) { return l.code == code; });
  _languages.push_back(std::move(language));
  _tables.insert_or_assign(std::string(code), std::move(table));
}

bool Texts::HasLanguage(std::string_view code) const { return _tables.contains(code); }

// Returns true without firing Changed when the language is already current. _current is set before
// the signal, so a handler that calls Text gets the new language.
bool Texts::SetLanguage(std::string_view code) {
  if (!HasLanguage(code)) return false;
  if (_current == code) return true;
  _current = std::string(code);
  Changed.Invoke();
  return true;
}

// Only picks a code and does not switch to it. With no run language, a saved "xx" without a table
// and a system language "de" with one, it warns about xx and returns de. An empty candidate is
// passed over silently.
std::string Texts::Choose(std::string_view saved) const {
  const std::pair<std::string_view, std::string_view> candidates[] = {
      {"the --language", runLanguage ? std::string_view(*runLanguage) : std::string_view()},
      {"the chosen", saved},
      {"the system's", systemLanguage},
  };
  for (const auto& [what, code] : candidates) {
    if (code.empty()) continue;
    if (HasLanguage(code)) return std::string(code);
    engine::log::Warning("Texts: {} language {} has no table; trying the next", what, code);
  }
  return std::string(ENGLISH);
}

// The pointer leads into the table, so it holds only until that table is replaced.
const Texts::Entry* Texts::Find(const Table& table, std::string_view key) const {
  const auto found = table.entries.find(key);
  return found == table.entries.end() ? nullptr : &found->second;
}

bool Texts::Has(std::string_view key) const {
  const auto english = _tables.find(ENGLISH);
  return english != _tables.end() && Find(english->second, key) != nullptr;
}

std::string Texts::Text(const TextRef& ref) const {
  // Marks are kept per language and key, so a key missing in two languages is reported once for
  // each.
  auto note = [&](std::string_view language, const char* what) {
    std::string id = fmt::format("{}/{}", language, ref.key);
    if (_logged.contains(id)) return;
    engine::log::Warning(fmt::runtime(what), ref.key, language);
    _logged.insert(std::move(id));
  };
  // Both move together: the rule that picks a plural form must come from the table that holds the
  // forms, so an English fallback uses the English rule.
  const Table* table = nullptr;
  const Entry* entry = nullptr;
  if (const auto current = _tables.find(_current); current != _tables.end()) {
    table = &current->second;
    entry = Find(*table, ref.key);
  }
  if (entry == nullptr && _current != ENGLISH) {
    // A key that English lacks too gets only the warning further down, not both.
    if (Has(ref.key)) note(_current, "Texts: the text {} is missing in {}; English shows");
    const auto english = _tables.find(ENGLISH);
    if (english != _tables.end()) {
      table = &english->second;
      entry = Find(*table, ref.key);
    }
  }
  if (entry == nullptr) {
    note(ENGLISH, "Texts: there is no text {} (not in the table {}); its key shows");
    return ref.key;
  }
  // A missing or negative count is read as 0; cast directly, -1 would become a huge unsigned
  // number. The index is capped at the last form. Under a rule of n != 1, count 1 takes form 0 and
  // count 5 form 1. The count only picks the form; a number to be shown must be in args as well.
  const std::string& form =
      entry->plural ? entry->forms[static_cast<size_t>(std::min<int>(
                          table->rule.Index(static_cast<uint64_t>(std::max<int64_t>(0, ref.count.value_or(0)))),
                          static_cast<int>(entry->forms.size()) - 1))]
                    : entry->forms.front();
  return engine::FormatComposite(form, ref.args);
}

std::vector<std::string> Texts::Keys() const {
  std::vector<std::string> keys;
  if (const auto english = _tables.find(ENGLISH); english != _tables.end())
    for (const auto& [key, entry] : english->second.entries) keys.push_back(key);
  return keys;
}

std::string LanguageOfLocale(std::string_view locale) {
  // For de_DE.UTF-8 the cut is at 2, which gives de. With no such mark, end is npos and the whole
  // name is taken.
  const size_t end = locale.find_first_of("_.@");
  std::string code(locale.substr(0, end));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // C.UTF-8 arrives here as c, which the length and letter test below would accept as a language.
  if (code == "c" || code == "posix") return {};
  // A dash does not cut the name, so en-US arrives as en-us and is turned away for its length.
  if (code.empty() || code.size() > 3 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    return {};
  return code;
}

}  // namespace Tavrix
