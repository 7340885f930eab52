// Reading cell texts as numbers and enumeration values.

#include "config/csv_value.h"
#include "core/type_slot.h"
#include "german_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Tavrix::Config {
namespace {

TEST(CsvValue, IntegersTakeSpaceSignAndDigitsOnly) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
    const char* error;
  };
  // Both ends of the int range are read and the next number beyond each is refused. Digits too
  // many for any integer type still count as out of range, not as a malformed number. Spaces may
  // surround the number but not stand between sign and digits.
  const std::vector<Case> cases = {
      {"42", 42, ""},
      {"  -7\t", -7, ""},
      {"+15", 15, ""},
      {"007", 7, ""},
      {"2147483647", 2147483647, ""},
      {"-2147483648", INT32_MIN, ""},
      {"2147483648", std::nullopt, "'2147483648' is out of range for int"},
      {"-2147483649", std::nullopt, "'-2147483649' is out of range for int"},
      {"99999999999999999999999", std::nullopt, "is out of range for int"},
      {"1.5", std::nullopt, "'1.5' is not an integer"},
      {"1,000", std::nullopt, "is not an integer"},
      {"0x10", std::nullopt, "is not an integer"},
      {"- 5", std::nullopt, "is not an integer"},
      {"+", std::nullopt, "is not an integer"},
      {"   ", std::nullopt, "is not an integer"},
      {"12abc", std::nullopt, "is not an integer"},
      {"1e3", std::nullopt, "is not an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh text for every case, so a message left by one cannot satisfy the next.
    std::string error;
    EXPECT_EQ(ReadCsvInt(c.text, error), c.value);
    // An empty expected text is found in any message, so this line proves nothing for readable
    // cases; the check after it makes sure they leave no error.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.empty(), c.value.has_value());
  }
}

TEST(CsvValue, FloatsFollowTheGivenNumberFormat) {
  const NumberFormat point{".", "", ""};
  // The last member lists group sizes from the right, one per character, and the last size
  // repeats. "\3" therefore accepts 12.345.678.
  const NumberFormat comma{",", ".", "\3"};
  // Sizes 3, then 2 repeated: 1,00,000.5 is grouped correctly, while 1,0000 has four digits in its
  // last group and is refused.
  const NumberFormat indian{".", ",", "\3\2"};
  struct Case {
    const char* text;
    const NumberFormat* format;
    std::optional<float> value;
  };
  // Too small and too large are treated differently: 1e-60 and 1e-400 become 0, but 1e39 and 1e400
  // are refused. Groups are checked strictly, so with three-digit groups 1.23,5 fails for its
  // short group and 1234.567 for the four digits before the separator. Names such as nan and inf,
  // and hexadecimal, are not numbers here.
  const std::vector<Case> cases = {
      {"0.5", &point, 0.5f},
      {" -12.25 ", &point, -12.25f},
      {"+3", &point, 3.0f},
      {".5", &point, 0.5f},
      {"5.", &point, 5.0f},
      {"1.5e3", &point, 1500.0f},
      {"2E-2", &point, 0.02f},
      {"1e-60", &point, 0.0f},
      {"1e-400", &point, 0.0f},
      {"0.5", &comma, std::nullopt},  // a decimal comma device reads no point
      {"0,5", &comma, 0.5f},
      {"1.234,5", &comma, 1234.5f},
      {"12.345.678", &comma, 12345678.0f},
      {"1.23,5", &comma, std::nullopt},
      {"1234.567", &comma, std::nullopt},
      {"1,00,000.5", &indian, 100000.5f},
      {"1,0000", &indian, std::nullopt},
      {"0,5", &point, std::nullopt},
      {"1e39", &point, std::nullopt},
      {"1e400", &point, std::nullopt},
      {"1e999999999999999999999", &point, std::nullopt},
      {"nan", &point, std::nullopt},
      {"inf", &point, std::nullopt},
      {"0x1p3", &point, std::nullopt},
      {".", &point, std::nullopt},
      {"1e", &point, std::nullopt},
      {"", &point, std::nullopt},
      {"1.5f", &point, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto value = ReadCsvFloat(c.text, *c.format, error);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(error.empty(), c.value.has_value()) << error;
  }
}

TEST(CsvValue, OverflowAndGarbageSayWhy) {
  std::string error;
  EXPECT_FALSE(ReadCsvFloat("1e39", NumberFormat{}, error));
  EXPECT_EQ(error, "'1e39' is out of range for float");
  // The same string is passed again without clearing it. The exact comparison below shows that a
  // failed read replaces the old message and does not add to it.
  EXPECT_FALSE(ReadCsvFloat("abc", NumberFormat{}, error));
  EXPECT_EQ(error, "'abc' is not a number");
}

TEST(CsvValue, CurrentFormatComesFromTheLocale) {
  // A program starts in the "C" locale, which has a point and no group separator.
  EXPECT_EQ(NumberFormat::Current().DecimalPoint, ".");
  EXPECT_EQ(NumberFormat::Current().GroupSeparator, "");
  // Lives to the end of the test, so the checks below run in the German locale; its destructor
  // puts the old one back, also when the test is skipped.
  const testing::GermanNumbers german;
  if (!german.Active()) GTEST_SKIP() << "no de_DE locale on this system";
  const NumberFormat format = NumberFormat::Current();
  EXPECT_EQ(format.DecimalPoint, ",");
  EXPECT_EQ(format.GroupSeparator, ".");
  std::string error;
  // The point is a group separator here and 5 is not a group of three digits, so the text is
  // refused, not read as 5. Integers take no format and read the same in every locale.
  EXPECT_EQ(ReadCsvFloat("0.5", format, error), std::nullopt);
  EXPECT_EQ(ReadCsvFloat("1.000,25", format, error), 1000.25f);
  EXPECT_EQ(ReadCsvInt("-12", error), -12);
}

TEST(CsvValue, EnumerationsByExactNameOrDefinedNumber) {
  std::string error;
  EXPECT_EQ(ReadCsvEnum<TypeSlot>("BigCoin", error), TypeSlot::BigCoin);
  EXPECT_EQ(ReadCsvEnum<TypeSlot>(" Raid ", error), TypeSlot::Raid);
  EXPECT_EQ(ReadCsvEnum<TypeSlot>("3", error), TypeSlot::Energy);
  // Covers the three reads above: none of them may leave a message.
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(ReadCsvEnum<TypeSlot>("bigcoin", error), std::nullopt);
  EXPECT_EQ(error, "'bigcoin' is not a name of TypeSlot");
  // Digits are looked up among the defined values, and a miss has its own message, "not a value"
  // instead of "not a name". A list of names is refused too; values are not combined.
  EXPECT_EQ(ReadCsvEnum<TypeSlot>("7", error), std::nullopt);
  EXPECT_EQ(error, "'7' is not a value of TypeSlot");
  EXPECT_EQ(ReadCsvEnum<TypeSlot>("BigCoin, Energy", error), std::nullopt);
}

}  // namespace
}  // namespace Tavrix::Config
