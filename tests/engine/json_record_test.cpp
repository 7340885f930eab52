/*
 * Checks how records are written as JSON and read back, a record being a struct whose static
 * Fields() pairs names with member pointers. ToText writes text directly and ToJson builds a
 * document; the tests hold both to the same bytes, then read text back with FromText, or fill an
 * existing object with ReadInto. The defaults of Everything serve throughout: as the expected
 * text, as the values kept for missing or null members, and as the record that the error cases try
 * to read. Error tests compare the full message, including the path to the member at fault.
 */
#include "engine/data/json_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace json_record_test {

// Blue is 7 and not 2, so a number taken from the value can be told from one taken from the
// position: the text must say "Color": 7. The 32-bit base type is the one named in the range error
// for Color.
enum class Tint : int32_t { Red = 0, Green = 1, Blue = 7 };

// Shaped like the trusted clock's anchor: a member named after its type.
struct DateTimeUnasleepData {
  // Inside the struct the member's name hides the type's, so the type is written with its
  // namespace.
  engine::DateTime DateTime;
  double Unasleep = 0;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("DateTime", &DateTimeUnasleepData::DateTime),
                      engine::Field("Unasleep", &DateTimeUnasleepData::Unasleep)};
  }
};

// Has no constructor and no private member, so tests can write EconomySaveData{3, 12, 5} in the
// order Multi, Stars, _softMoney. Reordering the members would silently change what those lines
// mean.
struct EconomySaveData {
  int Multi = 1;
  int Stars = 0;
  int64_t _softMoney = 70000;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("Multi", &EconomySaveData::Multi), engine::Field("Stars", &EconomySaveData::Stars),
                      engine::Field("_softMoney", &EconomySaveData::_softMoney)};
  }
};

// One member of every supported kind.
struct Everything {
  int Count = 3;
  // This is 2^53 + 1, the first whole number a double cannot hold: a detour through double would
  // write 9007199254740992.
  int64_t Big = 9007199254740993;
  // Above 127, so treating the byte as signed would show, as would writing it as a character.
  uint8_t Small = 200;
  // Must be written as 0.1. Widened to double and printed in full it would read
  // 0.10000000149011612.
  float Ratio = 0.1f;
  double Precise = 2.5;
  bool Flag = true;
  std::string Name = "Reel \"haven\"\n";
  Tint Color = Tint::Blue;
  std::vector<int> Levels{0, 2, 5};
  std::vector<std::string> Empty;
  // Listed as b, a but written as a, b, because std::map iterates in key order.
  std::map<std::string, int> ByName{{"b", 2}, {"a", 1}};
  // JSON member names are strings, so the integer keys are written in quotes and must be parsed
  // back when read.
  std::map<int, std::string> ById{{10, "ten"}, {-2, "minus two"}};
  // The 120 milliseconds appear as ".12" in the text: trailing zeros of the fraction are dropped.
  engine::DateTime When = engine::DateTime::FromCivil(2026, 12, 23, 10, 15, 30, 120, engine::DateTimeKind::Utc);
  DateTimeUnasleepData Anchor{engine::DateTime(), 12.75};
  // An empty optional, like the null pointer below, is written as null and not left out.
  std::optional<DateTimeUnasleepData> Maybe;
  std::shared_ptr<EconomySaveData> Shared;
  std::vector<EconomySaveData> List{EconomySaveData{}};
  std::map<std::string, DateTimeUnasleepData> Anchors;

 private:
  // Fields() is a member of the class and may therefore take the address of a private member; the
  // writer and reader then reach it through that pointer. The private member also rules out
  // aggregate initialisation, so tests set the members one by one.
  int _secret = 4;

 public:
  int Secret() const { return _secret; }

  static constexpr auto Fields() {
    // The order of this table is the order of the members in the text.
    return std::tuple{engine::Field("Count", &Everything::Count),     engine::Field("Big", &Everything::Big),
                      engine::Field("Small", &Everything::Small),     engine::Field("Ratio", &Everything::Ratio),
                      engine::Field("Precise", &Everything::Precise), engine::Field("Flag", &Everything::Flag),
                      engine::Field("Name", &Everything::Name),       engine::Field("Color", &Everything::Color),
                      engine::Field("Levels", &Everything::Levels),   engine::Field("Empty", &Everything::Empty),
                      engine::Field("ByName", &Everything::ByName),   engine::Field("ById", &Everything::ById),
                      engine::Field("When", &Everything::When),       engine::Field("Anchor", &Everything::Anchor),
                      engine::Field("Maybe", &Everything::Maybe),     engine::Field("Shared", &Everything::Shared),
                      engine::Field("List", &Everything::List),       engine::Field("Anchors", &Everything::Anchors),
                      engine::Field("_secret", &Everything::_secret)};
  }
};
static_assert(engine::HasUniqueFieldNames<Everything>());
// A new entry in the table must go together with this count and with kEverythingText.
static_assert(engine::FieldCount<Everything>() == 19);

// Written by hand from the format rules: table order, two-space indentation.
constexpr const char* kEverythingText = R"({
  "Count": 3,
  "Big": 9007199254740993,
  "Small": 200,
  "Ratio": 0.1,
  "Precise": 2.5,
  "Flag": true,
  "Name": "Reel \"haven\"\n",
  "Color": 7,
  "Levels": [
    0,
    2,
    5
  ],
  "Empty": [],
  "ByName": {
    "a": 1,
    "b": 2
  },
  "ById": {
    "-2": "minus two",
    "10": "ten"
  },
  "When": "2026-12-23T10:15:30.12Z",
  "Anchor": {
    "DateTime": "0001-01-01T00:00:00",
    "Unasleep": 12.75
  },
  "Maybe": null,
  "Shared": null,
  "List": [
    {
      "Multi": 1,
      "Stars": 0,
      "_softMoney": 70000
    }
  ],
  "Anchors": {},
  "_secret": 4
})";

}  // namespace json_record_test

namespace engine::json {
namespace {

using namespace json_record_test;

// The expected texts are typed by hand, so a mistake shared by both writers shows here, where
// comparing them with each other would miss it.
TEST(JsonRecord, WritesTheExactIndentedText) {
  EXPECT_EQ(ToText(Everything{}), kEverythingText);
  EXPECT_EQ(ToText(EconomySaveData{}), "{\n  \"Multi\": 1,\n  \"Stars\": 0,\n  \"_softMoney\": 70000\n}");
}

// The direct text writer must give the document writer's bytes for every
// kind of value, including the strings and numbers with special forms.
TEST(JsonRecord, DirectTextEqualsTheDocumentDump) {
  // These settings define the bytes ToText must match: two-space indentation, non-ASCII text left
  // as it is, and invalid UTF-8 replaced instead of causing an exception.
  const auto document_text = [](const auto& value) {
    return ToJson(value).dump(2, ' ', false, Json::error_handler_t::replace);
  };
  Everything full;
  full.Maybe = DateTimeUnasleepData{engine::DateTime::FromCivil(2026, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Utc), -1};
  full.Shared = std::make_shared<EconomySaveData>();
  full.List.push_back({3, 4, -5});
  full.Anchors["TimeSystemUnasleep"] = {};
  full.ByName["\xc3\xa9t\xc3\xa9 \xf0\x9f\x8e\xb0"] = 3;  // valid two- and four-byte UTF-8 stay as they are
  // Very small and very large numbers are written with an exponent, a form in which two writers
  // can easily differ.
  full.Ratio = 1e-7f;
  full.Precise = 1e300;
  for (const Everything& value : {Everything{}, full}) EXPECT_EQ(ToText(value), document_text(value));

  // The explicit length of 13 keeps the text after the embedded NUL, where a plain literal would
  // end after 4 bytes. The later entries are invalid UTF-8 of different kinds: a lone lead byte, a
  // byte that never occurs, an encoded surrogate, an overlong slash, a code point above U+10FFFF
  // and a sequence cut off by the end.
  const std::vector<std::string> strings = {"",
                                            "plain",
                                            "quote \" back \\ slash /",
                                            std::string("nul \0 and \x01\x1f\x7f", 13),
                                            "\b\f\n\r\t",
                                            "\xe2\x82\xac euro",
                                            "\xc3",
                                            "bad \xff byte",
                                            "\xed\xa0\x80 surrogate",
                                            "\xc0\xaf overlong",
                                            "\xf4\x90\x80\x80 too high",
                                            "tail \xe2\x82"};
  for (const std::string& text : strings) EXPECT_EQ(ToText(text), document_text(text)) << text;
  // Negative zero must keep its sign, while NaN and infinity have no JSON form and become null.
  for (const double number : {0.0, -0.0, 1.0, 0.1, 123456789.125, 1e21, -2.5e-10, std::nan(""), HUGE_VAL}) {
    EXPECT_EQ(ToText(number), document_text(number)) << number;
  }
  for (const float number : {0.1f, 3.4e38f, -1.5f, std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(ToText(number), document_text(number)) << number;
  }
  const Json nested = Json::parse(R"({"a": [1, {"b": "c\nd"}, []], "e": {}})");
  // Ready-made documents as elements have to be indented for the depth at which they stand, not
  // from zero.
  const std::vector<Json> documents = {nested, Json::array({nested, 2})};
  EXPECT_EQ(ToText(documents), document_text(documents));
  // std::vector<bool> hands out proxy objects instead of bool references, so it needs a check of
  // its own.
  EXPECT_EQ(ToText(std::vector<bool>{true, false}), document_text(std::vector<bool>{true, false}));
}

// A record that holds records of its own kind, nested as deep as wanted.
struct Node {
  int Value = 7;
  // std::vector accepts an element type that is still incomplete, which lets the record contain
  // its own kind.
  std::vector<Node> Children;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("Value", &Node::Value), engine::Field("Children", &Node::Children)};
  }
};

// A record is held in the save container as a JSON string of its text:
// writing that string in one pass must give the bytes of escaping the
// written text, for strings that need escaping at both levels too.
TEST(JsonRecord, QuotedTextEqualsTheTextWrittenAsAString) {
  const auto quoted = [](const auto& value) {
    std::string out;
    AppendQuotedText(out, value);
    return out;
  };
  Everything full;
  const char name[] = "quote \" back \\ slash \b\f\n\r\t nul \0 \x01\x7f \xc3\xa9 \xff end";
  // The length comes from the array, less its terminator, so the NUL in the middle does not cut
  // the name short.
  full.Name = std::string(name, sizeof name - 1);
  full.ByName["key \"with\" \\ escapes\n"] = 1;
  full.ById[3] = "bad \xed\xa0\x80 surrogate";
  full.Anchors["\xf0\x9f\x8e\xb0"] = {};
  full.Maybe = DateTimeUnasleepData{};
  full.Shared = std::make_shared<EconomySaveData>();
  // The inner ToText writes the record and the outer one writes that text as a JSON string. A
  // quote in Name thus becomes \" in the record's text and \\\" in the quoted text, which
  // AppendQuotedText must produce in one pass.
  for (const Everything& value : {Everything{}, full}) EXPECT_EQ(quoted(value), ToText(ToText(value)));
  const std::vector<Json> documents = {Json::parse(R"({"a": [1, {"b": "c\nd \"e\" \\"}, []], "f": {}})"),
                                       Json("x\xff")};
  EXPECT_EQ(quoted(documents), ToText(ToText(documents)));
  EXPECT_EQ(quoted(std::string("plain")), ToText(ToText(std::string("plain"))));

  // Deeper than the indentation the writer keeps ready (32 levels).
  Node deep;
  Node* inner = &deep;
  // Each turn goes one node down and adds two levels, an array and an object, so the innermost
  // members stand 1 + 2 * 20 = 41 levels deep. The pointer stays valid because no vector grows
  // again after its one child was added.
  for (int level = 0; level < 20; ++level) inner = &inner->Children.emplace_back();
  EXPECT_EQ(ToText(deep), ToJson(deep).dump(2));
  EXPECT_EQ(quoted(deep), ToText(ToText(deep)));
}

TEST(JsonRecord, RoundTripsEveryKindOfMember) {
  Everything original;
  original.Count = -7;
  // The smallest value has no positive counterpart, so reading the digits first and negating
  // afterwards would overflow.
  original.Big = std::numeric_limits<int64_t>::min();
  original.Small = 0;
  original.Ratio = 1.0f / 3.0f;
  // The sum is 0.30000000000000004, not 0.3: it survives only if enough digits are written. The
  // float third above tests the same for float.
  original.Precise = 0.1 + 0.2;
  original.Flag = false;
  original.Name = "héllo ☃";
  original.Color = Tint::Green;
  // The default is not empty, so the reader has to replace the old elements: adding to them would
  // bring back 0, 2, 5. The same goes for ById below.
  original.Levels = {};
  original.Empty = {"x", ""};
  original.ById = {{std::numeric_limits<int>::min(), "min"}};
  // Seven fractional digits are finer than the milliseconds FromCivil takes, and the offset is not
  // zero; both have to survive the round trip.
  original.When = *DateTime::ParseRoundTrip("2026-12-23T12:15:30.1234567+02:00");
  original.Anchor.DateTime = DateTime::FromTicks(1, DateTimeKind::Utc);
  original.Maybe = DateTimeUnasleepData{DateTime::MaxValue(), -1.5};
  original.Shared = std::make_shared<EconomySaveData>(EconomySaveData{3, 12, 5});
  original.List = {EconomySaveData{2, 1, 0}, EconomySaveData{}};
  original.Anchors["TimeSystemUnasleep"] = DateTimeUnasleepData{original.When.ToUtc(), 600.5};

  const std::string text = ToText(original);
  const auto read = FromText<Everything>(text);
  ASSERT_TRUE(read.Ok()) << read.Error();
  // Equal texts cover all members at once but would hide a loss the writer makes both times, so
  // the members most at risk are also compared as values.
  EXPECT_EQ(ToText(read.Value()), text);
  const Everything& back = read.Value();
  EXPECT_EQ(back.Big, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(back.Ratio, original.Ratio);
  EXPECT_EQ(back.Precise, original.Precise);
  EXPECT_EQ(back.Name, original.Name);
  EXPECT_EQ(back.Color, Tint::Green);
  EXPECT_EQ(back.Empty, original.Empty);
  EXPECT_EQ(back.ById, original.ById);
  EXPECT_TRUE(back.When.IsIdenticalTo(original.When));
  EXPECT_TRUE(back.Anchor.DateTime.IsIdenticalTo(original.Anchor.DateTime));
  ASSERT_TRUE(back.Maybe.has_value());
  EXPECT_TRUE(back.Maybe->DateTime.IsIdenticalTo(DateTime::MaxValue()));
  ASSERT_NE(back.Shared, nullptr);
  EXPECT_EQ(back.Shared->Stars, 12);
  ASSERT_EQ(back.List.size(), 2u);
  EXPECT_EQ(back.List[0].Multi, 2);
  EXPECT_EQ(back.Anchors.at("TimeSystemUnasleep").Unasleep, 600.5);
}

TEST(JsonRecord, IgnoresUnknownMembersAndKeepsDefaultsForMissingOnes) {
  const auto read = FromText<Everything>(R"({
    "Unknown": [1, {"deep": null}],
    "Count": 9,
    "Anchor": {"Unasleep": 4.5, "Extra": "x"},
    "_secret": 11
  })");
  ASSERT_TRUE(read.Ok()) << read.Error();
  const Everything& value = read.Value();
  EXPECT_EQ(value.Count, 9);
  EXPECT_EQ(value.Secret(), 11);
  // Anchor is given only in part: Unasleep comes from the text, DateTime keeps its default, and
  // the unknown Extra is skipped inside a nested record too.
  EXPECT_EQ(value.Anchor.Unasleep, 4.5);
  EXPECT_TRUE(value.Anchor.DateTime.IsIdenticalTo(DateTime::MinValue()));
  // Everything else as constructed.
  Everything defaults;
  defaults.Count = 9;
  defaults.Anchor.Unasleep = 4.5;
  auto expected = Json::parse(ToText(defaults));
  // The private member has no setter, so its expected value is put into the document instead of
  // the record.
  expected["_secret"] = 11;
  EXPECT_EQ(Json::parse(ToText(value)), expected);
}

TEST(JsonRecord, NullClearsOptionalsAndKeepsOtherMembers) {
  Everything value;
  value.Maybe = DateTimeUnasleepData{};
  value.Shared = std::make_shared<EconomySaveData>();
  // ReadInto fills an object that already has values and returns an error only on failure. Null
  // empties the members that can be empty, the optional and the pointer; for the others it counts
  // as missing, so Count stays 3 and Anchor keeps 12.75.
  const auto error = ReadInto(Json::parse(R"({"Maybe": null, "Shared": null, "Count": null, "Name": null,
                                              "Levels": null, "Anchor": null})"),
                              value);
  ASSERT_FALSE(error.has_value()) << *error;
  EXPECT_FALSE(value.Maybe.has_value());
  EXPECT_EQ(value.Shared, nullptr);
  EXPECT_EQ(value.Count, 3);
  EXPECT_EQ(value.Name, Everything{}.Name);
  EXPECT_EQ(value.Levels, (std::vector<int>{0, 2, 5}));
  EXPECT_EQ(value.Anchor.Unasleep, 12.75);
}

TEST(JsonRecord, NonFiniteNumbersAreWrittenAsNullAndReadBackAsDefaults) {
  Everything value;
  value.Precise = std::numeric_limits<double>::quiet_NaN();
  value.Ratio = std::numeric_limits<float>::infinity();
  const Json written = ToJson(value);
  EXPECT_TRUE(written.at("Precise").is_null());
  EXPECT_TRUE(written.at("Ratio").is_null());
  const auto read = FromJson<Everything>(written);
  ASSERT_TRUE(read.Ok()) << read.Error();
  // The round trip is lossy here: NaN was written as null, and null leaves the fresh record's
  // default of 2.5 in place.
  EXPECT_EQ(read->Precise, 2.5);
  EXPECT_EQ(read->Ratio, 0.1f);
}

TEST(JsonRecord, SharedPointeesAreCopiedBeforeBeingFilled) {
  auto shared = std::make_shared<EconomySaveData>();
  Everything value;
  value.Shared = shared;
  // The pointee has a second owner, so filling it in place would change Stars for that owner as
  // well. The record must end up with an object of its own: Stars is 5 there and still 0 in
  // shared.
  ASSERT_FALSE(ReadInto(Json::parse(R"({"Shared": {"Stars": 5}})"), value).has_value());
  EXPECT_EQ(value.Shared->Stars, 5);
  EXPECT_EQ(value.Shared->_softMoney, 70000);
  EXPECT_EQ(shared->Stars, 0);
}

TEST(JsonRecord, AcceptsIntegralNumbersWrittenWithAFraction) {
  // What counts is the value, not the spelling: 4.0 and -1e3 are whole and fit an integer, while
  // 1.5 is refused in the error cases below. The other way round, a double accepts the integer 7.
  const auto read = FromText<Everything>(R"({"Count": 4.0, "Big": -1e3, "Precise": 7})");
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(read->Count, 4);
  EXPECT_EQ(read->Big, -1000);
  EXPECT_EQ(read->Precise, 7.0);
}

TEST(JsonRecord, InvalidUtf8IsReplacedInsteadOfThrowing) {
  Everything value;
  value.Name = std::string("bad \xff byte");
  const std::string text = ToText(value);
  // The byte FF comes out as EF BF BD, the UTF-8 form of U+FFFD, so the original byte cannot be
  // recovered from the text.
  EXPECT_NE(text.find("bad \xEF\xBF\xBD byte"), std::string::npos);
}

TEST(JsonRecord, OrderedMapsKeepInsertionOrder) {
  // The save container shape: record name -> record text, in registration order.
  struct HelpSaveDatas {
    OrderedMap<std::string, std::string> SaveDatas;
    static constexpr auto Fields() { return std::tuple{engine::Field("SaveDatas", &HelpSaveDatas::SaveDatas)}; }
  };
  HelpSaveDatas container;
  // Economy goes in before DateTime, the reverse of alphabetical order, so a sorted map would fail
  // the text comparison below.
  container.SaveDatas["EconomySaveData"] = ToText(EconomySaveData{});
  container.SaveDatas["DateTimeSaveData"] = "{}";
  const std::string text = ToText(container);
  // The inner record is escaped once as a string value: its line break appears in the output as a
  // backslash and an n, which the C++ literal has to spell \\n.
  EXPECT_EQ(
      text,
      "{\n  \"SaveDatas\": {\n"
      "    \"EconomySaveData\": \"{\\n  \\\"Multi\\\": 1,\\n  \\\"Stars\\\": 0,\\n  \\\"_softMoney\\\": 70000\\n}\",\n"
      "    \"DateTimeSaveData\": \"{}\"\n  }\n}");
  const auto back = FromText<HelpSaveDatas>(text);
  ASSERT_TRUE(back.Ok()) << back.Error();
  ASSERT_EQ(back->SaveDatas.size(), 2u);
  EXPECT_EQ(back->SaveDatas.begin()->first, "EconomySaveData");
  // The outer read has only undone the escaping; the entry is still text and needs a second read
  // to become a record.
  const auto economy = FromText<EconomySaveData>(back->SaveDatas.begin()->second);
  ASSERT_TRUE(economy.Ok());
  EXPECT_EQ(economy->_softMoney, 70000);
}

TEST(JsonRecord, NestedContainersRoundTrip) {
  struct Containers {
    std::vector<bool> Flags{true, false};
    std::vector<std::vector<int>> Grid{{1}, {}};
    std::map<std::string, std::vector<EconomySaveData>> ByMap;
    // The key is 2^64 - 1, which fits no signed 64-bit integer, so keys must be parsed by their
    // own type.
    std::map<uint64_t, bool> Unsigned{{18446744073709551615u, true}};
    // An optional that holds zero is not empty: it has to be written as 0, not as null.
    std::optional<int> MaybeCount = 0;
    static constexpr auto Fields() {
      return std::tuple{engine::Field("Flags", &Containers::Flags), engine::Field("Grid", &Containers::Grid),
                        engine::Field("ByMap", &Containers::ByMap), engine::Field("Unsigned", &Containers::Unsigned),
                        engine::Field("MaybeCount", &Containers::MaybeCount)};
    }
  };
  Containers value;
  value.ByMap["Map_1"] = {EconomySaveData{2, 3, 4}};
  const std::string text = ToText(value);
  EXPECT_EQ(text, R"({
  "Flags": [
    true,
    false
  ],
  "Grid": [
    [
      1
    ],
    []
  ],
  "ByMap": {
    "Map_1": [
      {
        "Multi": 2,
        "Stars": 3,
        "_softMoney": 4
      }
    ]
  },
  "Unsigned": {
    "18446744073709551615": true
  },
  "MaybeCount": 0
})");
  const auto back = FromText<Containers>(text);
  ASSERT_TRUE(back.Ok()) << back.Error();
  EXPECT_EQ(ToText(back.Value()), text);
  // The sign must be refused outright; C parsers such as strtoull accept "-1" and wrap it round to
  // 2^64 - 1.
  EXPECT_EQ(FromText<Containers>(R"({"Unsigned": {"-1": true}})").Error(),
            "Unsigned.-1: the key is not a 64-bit unsigned integer");
  // Indices in the path count from zero, so [1][1] is the second element of the second row. A
  // boolean is not accepted as 0 or 1.
  EXPECT_EQ(FromText<Containers>(R"({"Grid": [[1], [2, true]]})").Error(),
            "Grid[1][1]: expected an integer, found a boolean");
}

// The stream operator makes a failing case print its JSON text instead of the raw bytes of the
// struct.
struct ErrorCase {
  const char* text;
  const char* error;
  friend std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.text; }
};

class ReadErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// The whole message is compared, so wording and path are both fixed by these cases. They all read
// into Everything, whose member types decide which error is due.
TEST_P(ReadErrorTest, NamesTheMemberPath) {
  const auto read = FromText<Everything>(GetParam().text);
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Error(), GetParam().error);
}

// The range cases sit at or near the edges: -2147483649 is one below the 32-bit minimum,
// 9223372036854775808 one above the 64-bit maximum, and 256 and -1 lie just outside 0 to 255. 1e19
// is written with an exponent and so is reported as 1e+19. 1e300 would fit a double but not a
// float.
INSTANTIATE_TEST_SUITE_P(
    TypesAndRanges, ReadErrorTest,
    ::testing::Values(
        ErrorCase{R"({"Count": "3"})", "Count: expected an integer, found a string"},
        ErrorCase{R"({"Count": 1.5})", "Count: expected an integer, found 1.5"},
        ErrorCase{R"({"Count": 3000000000})", "Count: 3000000000 is out of range for a 32-bit integer"},
        ErrorCase{R"({"Count": -2147483649})", "Count: -2147483649 is out of range for a 32-bit integer"},
        ErrorCase{R"({"Big": 9223372036854775808})", "Big: 9223372036854775808 is out of range for a 64-bit integer"},
        ErrorCase{R"({"Big": 1e19})", "Big: 1e+19 is out of range for a 64-bit integer"},
        ErrorCase{R"({"Small": 256})", "Small: 256 is out of range for an 8-bit unsigned integer"},
        ErrorCase{R"({"Small": -1})", "Small: -1 is out of range for an 8-bit unsigned integer"},
        ErrorCase{R"({"Color": 5000000000})", "Color: 5000000000 is out of range for a 32-bit integer"},
        ErrorCase{R"({"Ratio": 1e300})", "Ratio: 1e+300 is out of range for a float"},
        ErrorCase{R"({"Precise": "2.5"})", "Precise: expected a number, found a string"},
        ErrorCase{R"({"Flag": 1})", "Flag: expected a boolean, found an integer"},
        ErrorCase{R"({"Name": 5})", "Name: expected a string, found an integer"},
        ErrorCase{R"({"Levels": {"0": 1}})", "Levels: expected an array, found an object"},
        ErrorCase{R"({"Levels": [1, "x"]})", "Levels[1]: expected an integer, found a string"},
        ErrorCase{R"({"ByName": []})", "ByName: expected an object, found an array"},
        ErrorCase{R"({"ById": {"12abc": "x"}})", "ById.12abc: the key is not a 32-bit integer"},
        ErrorCase{R"({"ById": {"99999999999": "x"}})", "ById.99999999999: the key is not a 32-bit integer"},
        ErrorCase{R"({"When": 5})", "When: expected a date-time text, found an integer"},
        ErrorCase{R"({"When": "2026-02-30T00:00:00Z"})",
                  R"(When: "2026-02-30T00:00:00Z" is not an ISO 8601 date-time)"}));

// The path gains a dot and a name for each record member or map key, and an index in brackets for
// each array element, as in List[1].Multi.
INSTANTIATE_TEST_SUITE_P(
    Nested, ReadErrorTest,
    ::testing::Values(
        ErrorCase{R"({"Anchor": 1})", "Anchor: expected an object, found an integer"},
        ErrorCase{R"({"Anchor": {"Unasleep": true}})", "Anchor.Unasleep: expected a number, found a boolean"},
        ErrorCase{R"({"Maybe": {"DateTime": []}})", "Maybe.DateTime: expected a date-time text, found an array"},
        ErrorCase{R"({"Shared": {"Stars": "many"}})", "Shared.Stars: expected an integer, found a string"},
        ErrorCase{R"({"List": [{}, {"Multi": false}]})", "List[1].Multi: expected an integer, found a boolean"},
        ErrorCase{R"({"Anchors": {"TimeSystemUnasleep": {"Unasleep": "x"}}})",
                  "Anchors.TimeSystemUnasleep.Unasleep: expected a number, found a string"},
        // The first error is the one reported.
        ErrorCase{R"({"Count": "a", "Flag": "b"})", "Count: expected an integer, found a string"}));

// The document as a whole is at fault here, so the message has no path. Null is an error at the
// top although it is accepted for a member. The text after "malformed JSON: " has the parser
// library's wording and may change with it; column 11 is the position just after the 10 characters
// given.
INSTANTIATE_TEST_SUITE_P(
    Documents, ReadErrorTest,
    ::testing::Values(
        ErrorCase{"[1, 2]", "expected an object, found an array"}, ErrorCase{"null", "expected an object, found null"},
        ErrorCase{"",
                  "malformed JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected "
                  "end of input; expected '[', '{', or a literal"},
        ErrorCase{R"({"Count": )",
                  "malformed JSON: parse error at line 1, column 11: syntax error while parsing value - unexpected "
                  "end of input; expected '[', '{', or a literal"}));

TEST(JsonRecord, FailedReadsLeaveNoPartialRecordAndNeverThrow) {
  // A read that fails half-way gives no value at all.
  const auto read = FromText<Everything>(R"({"Count": 8, "Flag": "yes"})");
  EXPECT_FALSE(read.Ok());
  // Count had a good value of 8 in the text, but the failed read yields the fallback with its
  // default of 3.
  EXPECT_EQ(read.ValueOr(Everything{}).Count, 3);
  // Deeply nested and garbage documents are errors, not crashes.
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  EXPECT_EQ(FromText<Everything>(deep).Error(), "malformed JSON: nested more than 128 levels deep");
  // A deep member followed by others: building the ordered object would copy
  // the deep value recursively.
  const std::string deep_member = R"({"Name": "a", "Levels": )" + std::string(200000, '[') + std::string(200000, ']') +
                                  R"(, "Count": 1, "Flag": true})";
  EXPECT_EQ(FromText<Everything>(deep_member).Error(), "malformed JSON: nested more than 128 levels deep");
  // The limit itself is accepted, and brackets inside strings do not count.
  const std::string at_limit =
      R"({"Name": "[[{{\"[", "Unknown": )" + std::string(127, '[') + std::string(127, ']') + R"(, "Count": 5})";
  // The object's brace and 127 arrays make 128 levels, the deepest allowed. If the five brackets
  // inside Name were counted too, the depth would come to 133 and the text would be refused.
  ASSERT_TRUE(FromText<Everything>(at_limit).Ok()) << FromText<Everything>(at_limit).Error();
  EXPECT_EQ(FromText<Everything>(at_limit)->Name, "[[{{\"[");
  EXPECT_EQ(FromText<Everything>(at_limit)->Count, 5);
  // Reading is stricter than writing: invalid UTF-8 in the input is an error, whereas the writer
  // replaces it.
  EXPECT_FALSE(FromText<Everything>(std::string("{\"Name\": \"\xff\"}")).Ok());
  // The length of 3 keeps the leading NUL in the string; without it the text would be empty and
  // test something else.
  EXPECT_FALSE(FromText<Everything>(std::string("\0{}", 3)).Ok());
}

// The nesting limit is counted on the text before the parser sees it, with
// brackets inside strings skipped: a string's escapes must not put the count
// out of step, or deep brackets after one would pass uncounted.
TEST(JsonRecord, NestingLimitHoldsAfterEscapesInAString) {
  struct Case {
    const char* name;
    std::string before;  // a member written before the deep one
    size_t depth;        // brackets of the deep member (the object adds one)
    bool refused;
  };
  // With the outer brace, 128 brackets reach level 129 and are refused, while 127 reach 128 and
  // pass. After an escaped backslash the next quote closes the string; taking it for an escaped
  // quote would leave the count inside the string and let the deep brackets pass as text.
  const std::vector<Case> cases{
      {"escaped quote", R"("Name": "\"", )", 128, true},
      {"escaped quote at the limit", R"("Name": "\"", )", 127, false},
      {"escaped backslash then quote", R"("Name": "\\", )", 128, true},
      {"escaped backslash, quote, bracket", R"("Name": "\\\"[", )", 128, true},
      {"quote run", R"("Name": "\"\"\"", )", 128, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text =
        "{" + c.before + R"("Unknown": )" + std::string(c.depth, '[') + std::string(c.depth, ']') + "}";
    const auto read = FromText<Everything>(text);
    if (c.refused) {
      EXPECT_EQ(read.Error(), "malformed JSON: nested more than 128 levels deep");
    } else {
      EXPECT_TRUE(read.Ok()) << read.Error();
    }
  }
}

}  // namespace
}  // namespace engine::json
