// The pieces the text tables are made of: PO files as translation tools
// write them, gettext plural rules and the composite formats of the texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/composite_format.h"
#include "engine/text/plural_rule.h"
#include "engine/text/po_catalog.h"

namespace {

// Pins three pieces of the engine's text code on literal inputs, with no fixture shared between
// the tests. ParsePo turns a PO text into header fields and entries or into one error line,
// PluralRule turns a Plural-Forms header into the index of a form, and FormatComposite fills
// numbered placeholders. Failures come back as values, not exceptions: an error string from
// ParsePo, a false result with an optional error text from the other parsers. The looped cases
// stream their input, so a failure names its row.
TEST(PoCatalogTest, ReadsEntriesAsTranslationToolsWriteThem) {
  // The text opens with a UTF-8 byte order mark, which must not spoil the first comment line, and
  // closes with an obsolete #~ entry, which must not be counted.
  const char* po =
      "\xEF\xBB\xBF# translator's note\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: de\\n\"\n"
      "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n"
      "\n"
      "#. Spin button\n"
      "#: src/views/slot/slot_machine.cpp:176\n"
      "#, csharp-format, fuzzy\n"
      "msgctxt \"slot.spin\"\n"
      "msgid \"Spin\"\n"
      "msgstr \"\"\n"
      "\"Dre\"\n"
      "\"hen \\\"\\\\\\t\\n\"\n"
      "#. no blank line before this one\n"
      "msgctxt \"slot.prize.spins\"\n"
      "msgid \"{0} Spin\"\n"
      "msgid_plural \"{0} Spins\"\n"
      "msgstr[0] \"{0} Dreh\"\n"
      "msgstr[1] \"{0} Drehs\"\n"
      "\n"
      "#~ msgctxt \"old\"\n"
      "#~ msgid \"Gone\"\n"
      "#~ msgstr \"Weg\"\n";
  const auto parsed = engine::ParsePo(po, "de.po");
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.catalog.header.at("Language"), "de");
  EXPECT_EQ(parsed.catalog.header.at("Plural-Forms"), "nplurals=2; plural=(n != 1);");
  ASSERT_EQ(parsed.catalog.entries.size(), 2u);
  const engine::PoEntry& spin = parsed.catalog.entries[0];
  EXPECT_EQ(spin.context, "slot.spin");
  EXPECT_EQ(spin.id, "Spin");
  // The empty msgstr and the two strings under it join into one text, with the escaped quote,
  // backslash, tab and line break decoded.
  EXPECT_EQ(spin.strs, std::vector<std::string>{"Drehen \"\\\t\n"});
  EXPECT_EQ(spin.comment, "Spin button");
  EXPECT_TRUE(spin.HasFlag("csharp-format"));
  EXPECT_TRUE(spin.HasFlag("fuzzy"));
  EXPECT_EQ(spin.line, 7);
  const engine::PoEntry& spins = parsed.catalog.entries[1];
  EXPECT_EQ(spins.idPlural, "{0} Spins");
  EXPECT_EQ(spins.strs, (std::vector<std::string>{"{0} Dreh", "{0} Drehs"}));
  // A #. line straight after a msgstr opens the next entry, so the comment must not land on
  // slot.spin.
  EXPECT_EQ(spins.comment, "no blank line before this one");
}

TEST(PoCatalogTest, NamesTheLineOfWhatCannotBeRead) {
  struct Case {
    const char* po;
    const char* error;
  };
  const Case cases[] = {
      {"msgid \"a\"\n\nmsgstr \"b\"\n", "x.po:2: an entry without msgstr"},
      {"msgctxt \"k\"\nmsgid \"a\"\nmsgstr \"b\n", "x.po:3: a malformed string after msgstr"},
      {"msgctxt \"k\"\nmsgid \"a\\q\"\nmsgstr \"b\"\n", "x.po:2: a malformed string after msgid"},
      {"\"stray\"\n", "x.po:1: a string outside an entry"},
      {"msgctxt \"k\"\nmsgid \"a\"\nmsgstr[1] \"b\"\n", "x.po:3: msgstr[1] out of order"},
      {"msgctxt \"k\"\nmsgid \"a\"\nmsgtext \"b\"\n", "x.po:3: an unknown keyword msgtext"},
      {"msgctxt \"k\"\nmsgid \"a\"\n", "x.po:3: an entry without msgstr"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ParsePo(c.po, "x.po").error, c.error) << c.po;
}

TEST(PluralRuleTest, EvaluatesTheRulesOfTheShippedLanguages) {
  const auto germanic = engine::PluralRule::Parse("nplurals=2; plural=(n != 1);");
  ASSERT_TRUE(germanic);
  EXPECT_EQ(germanic->Count(), 2);
  EXPECT_EQ(germanic->Index(0), 1);
  EXPECT_EQ(germanic->Index(1), 0);
  EXPECT_EQ(germanic->Index(2), 1);

  const auto russian = engine::PluralRule::Parse(
      "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);");
  ASSERT_TRUE(russian);
  // 111 ends in 1, but 111%100 is 11, so it falls through to form 2. 34 ends in 4 and 34%100 is at
  // least 20, giving form 1, while 12 fails that range and gets form 2.
  const std::pair<uint64_t, int> forms[] = {{1, 0},  {21, 0}, {101, 0}, {2, 1},  {4, 1},   {22, 1},
                                            {34, 1}, {0, 2},  {5, 2},   {11, 2}, {12, 2},  {14, 2},
                                            {25, 2}, {111, 2}, {112, 2}, {1000, 2}};
  for (const auto& [n, form] : forms) EXPECT_EQ(russian->Index(n), form) << n;

  // A rule naming a form past nplurals picks the last one.
  const auto overshoot = engine::PluralRule::Parse("nplurals=2; plural=n;");
  ASSERT_TRUE(overshoot);
  EXPECT_EQ(overshoot->Index(7), 1);
}

TEST(PluralRuleTest, RefusesHeadersItCannotRead) {
  // One fault per header: no count, no rule, a count that is no number, an open bracket, a choice
  // without its else part, and zero forms, which would leave no index to return.
  for (const char* header : {"plural=(n != 1);", "nplurals=2;", "nplurals=x; plural=n;", "nplurals=2; plural=(n != 1;",
                             "nplurals=2; plural=n ? 1;", "nplurals=0; plural=0;"}) {
    std::string error;
    EXPECT_FALSE(engine::PluralRule::Parse(header, &error)) << header;
    EXPECT_FALSE(error.empty()) << header;
  }
}

TEST(CompositeFormatTest, FormatsNumbersAndTexts) {
  using engine::FormatArg;
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* text;
  };
  // The width after d is a minimum: 3 becomes 03, yet 100 stays whole. The minus sign is not
  // counted in it, so -5 with D3 gives -005.
  const Case cases[] = {
      {"Free spin in {0:d2}:{1:d2}:{2:d2}", {3, 7, 0}, "Free spin in 03:07:00"},
      {"Free spin in {0:d2}:{1:d2}:{2:d2}", {100, 0, 59}, "Free spin in 100:00:59"},
      {"{1} vor {0}", {std::string("A"), std::string("B")}, "B vor A"},
      {"{0:D3} {0}", {-5}, "-005 -5"},
      {"{{0}} is {0}", {1}, "{0} is 1"},
      {"past the arguments: {2}", {1}, "past the arguments: {2}"},
      {"Wait {0:d2}:{1:d2} And Get {2} Spin\nor", {2, 5, 10}, "Wait 02:05 And Get 10 Spin\nor"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::FormatComposite(c.format, c.args), c.text) << c.format;
}

TEST(CompositeFormatTest, ListsPlaceholdersAndRefusesMalformedOnes) {
  EXPECT_EQ(engine::CompositePlaceholders("{1} of {0:d2}, {1}"),
            (std::multiset<std::string>{"{0:d2}", "{1}", "{1}"}));
  // A text without placeholders yields an empty set, which is a result; a refused text yields no
  // set at all, and that is what tests false below.
  EXPECT_EQ(engine::CompositePlaceholders("no {{placeholders}}"), std::multiset<std::string>{});
  for (const char* bad : {"{", "}", "{x}", "{0:x2}", "{0:d}", "{0,5}", "{}"}) {
    std::string error;
    EXPECT_FALSE(engine::CompositePlaceholders(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    // A malformed format shows as it is rather than half-formatted.
    EXPECT_EQ(engine::FormatComposite(bad, std::vector<engine::FormatArg>{1}), bad);
  }
}

}  // namespace
