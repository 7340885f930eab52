// The store page address read from the app's configuration.

#include "rating/store_page_config.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <string>

#include "engine/base/log.h"

namespace Tavrix::RateUs {
namespace {

using engine::log::Level;

// One configuration text, the page address it must give and the error it must log. The JSON is
// kept as text so that each case also goes through the parser, as the shipped file does.
struct ConfigCase {
  const char* name;
  const char* json;
  const char* url;
  const char* error;  // part of the one error logged, or empty for none
};

// Test names show the case, not its raw bytes (which hold addresses).
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class StorePageConfigTest : public ::testing::TestWithParam<ConfigCase> {};

// FromAppConfig does not throw on a wrong value: it logs one error and keeps the built-in value,
// so the address stays usable.
TEST_P(StorePageConfigTest, ReadsTheAddressOrKeepsTheBuiltInOne) {
  engine::log::Capture log;
  const ConfigCase& c = GetParam();
  const auto config = StorePageConfig::FromAppConfig(nlohmann::ordered_json::parse(c.json));
  EXPECT_EQ(config.PageUrl(), c.url);
  if (*c.error == '\0') {
    EXPECT_EQ(log.Count(Level::Error), 0u);
  } else {
    // The two counts together show that there is a single error and that it is the expected one;
    // the second alone would let further errors pass.
    EXPECT_EQ(log.Count(Level::Error), 1u);
    EXPECT_EQ(log.Count(Level::Error, c.error), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Members, StorePageConfigTest,
    ::testing::Values(ConfigCase{"Absent", "{}", "market://details?id=com.tavrix.reelhaven", ""},
                      ConfigCase{"NotAnObject", "[1]", "market://details?id=com.tavrix.reelhaven", ""},
                      ConfigCase{"WebAddress",
                                 R"({"StoreUrlPrefix": "https://play.google.com/store/apps/details?id=",)"
                                 R"( "StorePackageId": "a.b_c9"})",
                                 "https://play.google.com/store/apps/details?id=a.b_c9", ""},
                      ConfigCase{"EmptyPrefix", R"({"StoreUrlPrefix": ""})", "market://details?id=com.tavrix.reelhaven",
                                 "StoreUrlPrefix must be a non-empty string, found an empty string"},
                      ConfigCase{"PrefixWithoutAScheme", R"({"StoreUrlPrefix": "--help "})",
                                 "market://details?id=com.tavrix.reelhaven", "does not start with an address scheme"},
                      ConfigCase{"PrefixWithABadScheme", R"({"StoreUrlPrefix": "1x://a?id="})",
                                 "market://details?id=com.tavrix.reelhaven", "does not start with an address scheme"},
                      ConfigCase{"NumberId", R"({"StorePackageId": 12})", "market://details?id=com.tavrix.reelhaven",
                                 "StorePackageId must be a non-empty string, found number"},
                      ConfigCase{"IdWithAQuery", R"({"StorePackageId": "com.x&referrer=evil"})",
                                 "market://details?id=com.tavrix.reelhaven", "is not a package name"},
                      ConfigCase{"IdWithASpace", R"({"StorePackageId": "com.x y"})",
                                 "market://details?id=com.tavrix.reelhaven", "is not a package name"},
                      ConfigCase{"IdEndingInADot", R"({"StorePackageId": "com.x."})",
                                 "market://details?id=com.tavrix.reelhaven", "is not a package name"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The desktop build ships the store's web page: a market:// link has no
// handler on a desktop.
TEST(StorePageConfigAsset, ShippedConfigurationOpensTheStoresWebPage) {
  engine::log::Capture log;
  // The path starts at the source directory given by the build, so the test does not depend on the
  // working directory.
  std::ifstream file(std::string(REELHAVEN_SOURCE_DIR) + "/assets/config.json");
  ASSERT_TRUE(file);
  const auto config = StorePageConfig::FromAppConfig(nlohmann::ordered_json::parse(file));
  EXPECT_EQ(config.PageUrl(), "https://play.google.com/store/apps/details?id=com.tavrix.reelhaven");
  // A rejected member would fall back to its built-in value, and a package id that did so would
  // still give the expected address; the error count catches that case.
  EXPECT_EQ(log.Count(Level::Error), 0u);
}

}  // namespace
}  // namespace Tavrix::RateUs
