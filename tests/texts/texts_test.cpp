// The text tables: lookups by key, the English fallback, translations that
// are refused when read, the language a start picks, and the shipped tables.

#include <gtest/gtest.h>

#include <string>

#include "core/texts.h"
#include "engine/base/log.h"
#include "support/game_rig.h"

namespace Tavrix {
namespace {

using engine::log::Level;

// Checks the Texts tables with two PO literals, English and Russian, which the fixture loads in
// that order. Entries are judged while a table is added, so the refusals are logged before a test
// body runs; lookups then use the current language and fall back to English. The last three tests
// work without the fixture: they cut locale names down to a language, feed in English tables that
// must throw, and load the shipped tables under a log capture.
constexpr const char* ENGLISH_PO = R"(msgid ""
msgstr ""
"Language: en\n"
"X-Language-Name: English\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgctxt "slot.spin"
msgid "Spin"
msgstr "Spin"

msgctxt "fortune.free_spin_in"
msgid "Free spin in {0:d2}:{1:d2}:{2:d2}"
msgstr ""

msgctxt "slot.prize.spins"
msgid "{0} Spin"
msgid_plural "{0} Spins"
msgstr[0] ""
msgstr[1] ""

msgctxt "raid.won"
msgid "You won {0}"
msgstr "You won {0}"

msgctxt "only.english"
msgid "Only here"
msgstr "Only here"
)";

// Line 7 onwards: a refused placeholder, a refused plural, an untranslated
// and a fuzzy entry, a key English lacks.
constexpr const char* RUSSIAN_PO = R"(msgid ""
msgstr ""
"Language: ru\n"
"X-Language-Name: Русский\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

msgctxt "fortune.free_spin_in"
msgid "Free spin in {0:d2}:{1:d2}:{2:d2}"
msgstr "Бесплатно через {0:d2}:{1:d2}:{1:d2}"

msgctxt "raid.won"
msgid "You won {0}"
msgid_plural "You won {0}"
msgstr[0] "Вы выиграли {0}"
msgstr[1] "Вы выиграли {0}"
msgstr[2] "Вы выиграли {0}"

msgctxt "slot.prize.spins"
msgid "{0} Spin"
msgid_plural "{0} Spins"
msgstr[0] "{0} вращение"
msgstr[1] "{0} вращения"
msgstr[2] "{0} вращений"

msgctxt "slot.spin"
msgid "Spin"
msgstr ""

#, fuzzy
msgctxt "only.english"
msgid "Only here"
msgstr "Только тут"

msgctxt "not.in.english"
msgid "Stray"
msgstr "Лишний"
)";

class TextsTest : public ::testing::Test {
 protected:
  TextsTest() {
    // English goes in first because the Russian entries are compared with it as they are read: the
    // refusals quote its placeholders.
    texts.AddTable("en", ENGLISH_PO, "en.po");
    texts.AddTable("ru", RUSSIAN_PO, "ru.po");
  }
  // A member, so it is already capturing when the constructor body adds the tables; a capture made
  // in a test body would miss the refusals.
  engine::log::Capture log;
  Texts texts;
};

TEST_F(TextsTest, ShowsTextsByKeyWithTheirArgumentsAndPluralForms) {
  EXPECT_EQ(texts.Get("slot.spin"), "Spin");
  // The English msgstr is empty here, and the msgid shows in its place. The plural entry below
  // works alike, with msgid for 1 and msgid_plural for 5.
  EXPECT_EQ(texts.Text({"fortune.free_spin_in", {1, 2, 3}, {}}), "Free spin in 01:02:03");
  // The last field picks the plural form and the list before it fills the placeholders, so a count
  // has to be given in both.
  EXPECT_EQ(texts.Text({"slot.prize.spins", {1}, 1}), "1 Spin");
  EXPECT_EQ(texts.Text({"slot.prize.spins", {5}, 5}), "5 Spins");
  ASSERT_TRUE(texts.SetLanguage("ru"));
  // 21 ends in 1 and is not 11, so it takes form 0; 3 takes form 1; 11 is the exception and takes
  // form 2.
  EXPECT_EQ(texts.Text({"slot.prize.spins", {21}, 21}), "21 вращение");
  EXPECT_EQ(texts.Text({"slot.prize.spins", {3}, 3}), "3 вращения");
  EXPECT_EQ(texts.Text({"slot.prize.spins", {11}, 11}), "11 вращений");
  ASSERT_EQ(texts.Languages().size(), 2u);
  EXPECT_EQ(texts.Languages()[1].name, "Русский");
}

TEST_F(TextsTest, RefusesTranslationsWhoseArgumentsDifferFromEnglishNamingThem) {
  EXPECT_TRUE(log.Contains(Level::Error,
                           "ru.po:7: the text fortune.free_spin_in is refused: its placeholders {0:d2} {1:d2} {1:d2} "
                           "differ from the English {0:d2} {1:d2} {2:d2}"));
  // The placeholders agree here; the entry is refused because it has a msgid_plural and the
  // English one does not.
  EXPECT_TRUE(log.Contains(Level::Error, "ru.po:11: the text raid.won is refused: it has plural forms"));
  EXPECT_TRUE(log.Contains(Level::Warning, "the key not.in.english is not in the English table"));
  texts.SetLanguage("ru");
  // Refused, untranslated and fuzzy texts show in English.
  EXPECT_EQ(texts.Text({"fortune.free_spin_in", {0, 5, 9}, {}}), "Free spin in 00:05:09");
  EXPECT_EQ(texts.Text({"raid.won", {10}, {}}), "You won 10");
  EXPECT_EQ(texts.Get("slot.spin"), "Spin");
  EXPECT_EQ(texts.Get("only.english"), "Only here");
}

TEST_F(TextsTest, AMissingTextFallsBackToEnglishAndLogsOnce) {
  texts.SetLanguage("ru");
  // Drops what was logged while the tables were read, so the counts below come from the lookups
  // alone.
  log.Clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(texts.Get("slot.spin"), "Spin");
  EXPECT_EQ(log.Count(Level::Warning, "the text slot.spin is missing in ru; English shows"), 1u);
  // A key no table has shows itself, also logged once.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(texts.Get("no.such.key"), "no.such.key");
  EXPECT_EQ(log.Count(Level::Warning, "there is no text no.such.key"), 1u);
}

TEST_F(TextsTest, ChangedFiresOnARealChangeOfLanguageOnly) {
  int changes = 0;
  engine::Connection connection = texts.Changed.Connect([&] { ++changes; });
  // True means that the language can be shown, not that it changed: asking for the current one
  // succeeds without firing. A code without a table returns false and leaves the current language
  // alone.
  EXPECT_TRUE(texts.SetLanguage("en"));
  EXPECT_FALSE(texts.SetLanguage("fr"));
  EXPECT_EQ(texts.Current(), "en");
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(texts.SetLanguage("ru"));
  EXPECT_EQ(changes, 1);
}

TEST_F(TextsTest, AStartPicksTheRunsThenTheChosenThenTheSystemsLanguage) {
  // Nothing is chosen and neither the run nor the system names a language, so the choice ends at
  // English.
  EXPECT_EQ(texts.Choose(""), "en");
  texts.systemLanguage = "ru";
  EXPECT_EQ(texts.Choose(""), "ru");
  EXPECT_EQ(texts.Choose("en"), "en");
  texts.runLanguage = "ru";
  EXPECT_EQ(texts.Choose("en"), "ru");
  // Codes without a table are passed over.
  texts.runLanguage = "fr";
  texts.systemLanguage = "ja";
  // fr has no table, so the chosen ru is next in turn. With xx chosen, all three codes lack a
  // table and English is left.
  EXPECT_EQ(texts.Choose("ru"), "ru");
  EXPECT_EQ(texts.Choose("xx"), "en");
  EXPECT_TRUE(log.Contains(Level::Warning, "the --language language fr has no table"));
}

TEST(LanguageOfLocaleTest, TakesTheLanguagePartOfALocaleName) {
  // The part before the underscore, dot or at sign counts, in lower case. C and POSIX name no
  // language and digits are no code, so they give an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"ru_RU", "ru"}, {"en", "en"}, {"fr_CA@euro", "fr"}, {"C", ""},
      {"POSIX", ""},         {"C.UTF-8", ""}, {"", ""},     {"EN_us", "en"},     {"1234", ""}};
  for (const auto& [locale, code] : cases) EXPECT_EQ(LanguageOfLocale(locale), code) << locale;
}

// A faulty Russian entry is logged and shows in English; a faulty English table has nothing to
// fall back on, so it throws.
TEST(TextsEnglishTest, AnEnglishTableThatCannotServeStopsStartUp) {
  const char* broken[] = {
      "msgctxt \"a\"\nmsgid \"x {0\"\nmsgstr \"\"\n",                          // a malformed format
      "msgid \"no key\"\nmsgstr \"\"\n",                                        // no msgctxt
      "msgctxt \"a\"\nmsgid \"x\"\nmsgstr \"\"\n\nmsgctxt \"a\"\nmsgid \"y\"\nmsgstr \"\"\n",  // a key twice
      "msgctxt \"a\"\nmsgid \"x\"\nmsgstr x\n",                                 // not PO
  };
  for (const char* po : broken) {
    Texts texts;
    EXPECT_THROW(texts.AddTable("en", po, "en.po"), TextsException) << po;
  }
  Texts texts;
  EXPECT_THROW(texts.AddTable("de", ENGLISH_PO, "de.po"), TextsException);
}

// The shipped tables read without a word: every text is sound, every
// translation takes the English text's arguments.
TEST(ShippedTextsTest, EveryTableReadsCleanly) {
  engine::log::Capture log;
  Texts texts;
  test_support::LoadShippedTexts(texts);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  ASSERT_FALSE(texts.Languages().empty());
  EXPECT_EQ(texts.Languages().front().code, "en");
  // A floor on the number of keys, as an empty table would also load without a log line.
  EXPECT_GT(texts.Keys().size(), 100u);
}

}  // namespace
}  // namespace Tavrix
