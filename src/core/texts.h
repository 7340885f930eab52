#pragma once
// The player-facing texts, one gettext PO table per language in
// assets/texts/ (<code>.po; en.po is the reference). Code names a text by
// its key (the entry's msgctxt); the English table also holds the source
// text every translation starts from (msgid). A text may take arguments
// ("{0}", "{1:d2}", engine/text/composite_format.h) and plural forms
// (msgid_plural, chosen by the file's Plural-Forms rule).
//
// A key missing in the current language shows the English text and logs
// once; a key missing in English too shows the key itself and logs once. A
// translation whose placeholders differ from the English one (or that has
// plural forms where English has none, or the reverse) is refused when its
// table is read, with an error line naming it: English shows instead. The
// English table itself must be sound: a malformed or duplicate entry stops
// start-up (TextsException).
//
// Changed fires after the current language changes; Kit's localized labels
// (kit/localized_text.h) show their texts again on it.
//
//   Texts texts;
//   texts.LoadDirectory(assets / "texts");
//   texts.SetLanguage("de");
//   texts.Text({"slot.spin"});                        // "Drehen"
//   texts.Text({"slot.refill", {5, 2, 7}, 5});        // plural form for 5

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/signal.h"
#include "engine/text/composite_format.h"
#include "engine/text/plural_rule.h"

namespace Tavrix {

using TextArg = engine::FormatArg;

// What a label shows: a text's key, its arguments and, for a text with
// plural forms, the number that picks the form.
struct TextRef {
  std::string key;
  std::vector<TextArg> args;
  std::optional<int64_t> count;
};

class TextsException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Texts {
 public:
  static constexpr std::string_view ENGLISH = "en";

  struct Language {
    std::string code;  // "de"
    std::string name;  // in its own language, "Deutsch" (the header's X-Language-Name)
  };

  Texts() = default;
  Texts(const Texts&) = delete;
  Texts& operator=(const Texts&) = delete;

  // Reads en.po, then every other <code>.po of `dir` in name order. A
  // missing or broken English table, or an unreadable file, throws.
  void LoadDirectory(const std::filesystem::path& dir);
  // Adds one table from PO text; `source` names it in messages. English
  // comes first.
  void AddTable(std::string_view code, std::string_view po, std::string_view source);

  // The languages read, English first.
  const std::vector<Language>& Languages() const { return _languages; }
  bool HasLanguage(std::string_view code) const;
  const std::string& Current() const { return _current; }
  // Switches to a language read before (false for any other, nothing
  // changes); Changed fires when the language really changes.
  bool SetLanguage(std::string_view code);

  // The language a start picks: the run's own (`--language`), else the one
  // the player chose (`saved`, empty when none), else the system's, else
  // English; a code no table has is skipped (and logged).
  std::string Choose(std::string_view saved) const;
  std::optional<std::string> runLanguage;  // from the command line
  std::string systemLanguage;              // from the system locale ("" when none)

  bool Has(std::string_view key) const;
  std::string Text(const TextRef& ref) const;
  std::string Get(std::string_view key) const { return Text(TextRef{std::string(key), {}, std::nullopt}); }
  std::string Format(std::string_view key, std::vector<TextArg> args) const {
    return Text(TextRef{std::string(key), std::move(args), std::nullopt});
  }
  // Every key of the English table.
  std::vector<std::string> Keys() const;

  engine::Signal<> Changed;

 private:
  struct Entry {
    std::vector<std::string> forms;  // one, or one per plural form
    bool plural = false;
  };
  struct Table {
    std::map<std::string, Entry, std::less<>> entries;
    engine::PluralRule rule = engine::PluralRule::Germanic();
  };

  const Entry* Find(const Table& table, std::string_view key) const;

  std::map<std::string, Table, std::less<>> _tables;
  std::vector<Language> _languages;
  std::string _current{ENGLISH};
  mutable std::set<std::string, std::less<>> _logged;  // "<language>/<key>" already reported
};

// The language code of a POSIX locale name: "de" for "de_DE.UTF-8", "" for
// "C", "POSIX" or an empty name.
std::string LanguageOfLocale(std::string_view locale);

}  // namespace Tavrix
