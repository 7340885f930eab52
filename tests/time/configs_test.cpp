// Configs read from the app's configuration, with built-in fallbacks.

#include "time/configs.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace Tavrix {
namespace {

using engine::log::Level;
using Json = nlohmann::ordered_json;

// One configuration text together with the settings and the logged errors that loading it must
// produce.
struct ConfigCase {
  const char* name;
  const char* json;
  std::vector<std::string> urls;  // empty: the built-in addresses
  // When true, the built-in addresses are expected and urls is not looked at. This separates
  // Absent from EmptyList: both have empty urls, but only Absent falls back, while EmptyList must
  // stay empty.
  bool use_default_urls;
  bool ad_feature;
  size_t errors;
  // A message that must be counted exactly once among the errors; null skips that check.
  const char* error_text;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its name.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class ConfigsLoadTest : public ::testing::TestWithParam<ConfigCase> {
 protected:
  // The settings are static and outlive the test, so they are put back here, even after a failed
  // expectation.
  ~ConfigsLoadTest() override { Configs::ResetToDefaults(); }
};

TEST_P(ConfigsLoadTest, ReadsValuesWithSafeFallbacks) {
  const ConfigCase& c = GetParam();
  // Both settings start away from their fallbacks, so a Load that left missing keys untouched
  // would fail: in Absent, AdFeature must go from false to true and this address must disappear.
  Configs::UrlTimeServer = {"http://left.over/from/before"};
  Configs::AdFeature = false;
  // The capture has to exist before Load runs in order to see its messages.
  engine::log::Capture log;

  Configs::Load(Json::parse(c.json));

  EXPECT_EQ(Configs::UrlTimeServer, c.use_default_urls ? Configs::DefaultUrlTimeServer() : c.urls);
  EXPECT_EQ(Configs::AdFeature, c.ad_feature);
  // In BadEntriesSkipped the entries 7, the empty string and null cost one error each, which makes
  // 3.
  EXPECT_EQ(log.Count(Level::Error), c.errors);
  if (c.error_text != nullptr) {
    EXPECT_EQ(log.Count(Level::Error, c.error_text), 1u);
  }
  // With the error count already checked, an equal total means that nothing was logged at another
  // level.
  EXPECT_EQ(log.Entries().size(), c.errors);
}

// The closing lambda turns the name field into the test's name, so names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigsLoadTest,
    ::testing::Values(
        ConfigCase{
            "Given",
            R"({"UrlTimeServer":["https://a.example/api/timezone/Etc/UTC","http://b.example/x"],"AdFeature":false})",
            {"https://a.example/api/timezone/Etc/UTC", "http://b.example/x"},
            false,
            false,
            0,
            nullptr},
        ConfigCase{"Absent", R"({"Other":1})", {}, true, true, 0, nullptr},
        ConfigCase{"EmptyList", R"({"UrlTimeServer":[]})", {}, false, true, 0, nullptr},
        ConfigCase{"UrlsNotAnArray",
                   R"({"UrlTimeServer":"https://a.example"})",
                   {},
                   true,
                   true,
                   1,
                   "Configs: UrlTimeServer must be an array of strings, found string"},
        ConfigCase{"BadEntriesSkipped",
                   R"({"UrlTimeServer":["https://a.example",7,"",null]})",
                   {"https://a.example"},
                   false,
                   true,
                   3,
                   "Configs: UrlTimeServer[1] must be a non-empty string, found number"},
        ConfigCase{"AdFeatureNotABool",
                   R"({"AdFeature":"false"})",
                   {},
                   true,
                   true,
                   1,
                   "Configs: AdFeature must be a boolean, found string"},
        ConfigCase{"NotAnObject", R"([1,2])", {}, true, true, 1, "Configs: the configuration is not an object"}),
    [](const ::testing::TestParamInfo<ConfigCase>& p) { return std::string(p.param.name); });

TEST(ConfigsTest, TheShippedConfigurationNamesBothServices) {
  const Json config = Json::parse(R"({"UrlTimeServer":["https://worldtimeapi.org/api/timezone/Etc/UTC",
      "http://worldclockapi.com/api/json/utc/now"],"AdFeature":true})");
  Configs::Load(config);
  // Vectors compare element by element, so the order of the addresses matters too.
  EXPECT_EQ(Configs::UrlTimeServer, Configs::DefaultUrlTimeServer());
  EXPECT_TRUE(Configs::AdFeature);
  // This test has no fixture, so it resets the static settings itself.
  Configs::ResetToDefaults();
}

}  // namespace
}  // namespace Tavrix
