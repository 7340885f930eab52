// Behaviour every key-value store shares, run against both implementations.
#include "engine/store/key_value_store.h"
#include "engine/base/log.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// One implementation under test: the name becomes the test's suffix and make builds the store.
// SetUp calls make for each test, so no test sees keys written by another.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<IKeyValueStore>(const std::filesystem::path& dir)> make;
};

// Test names show the case, not its raw bytes (which hold addresses).
void PrintTo(const StoreKind& c, std::ostream* os) { *os << c.name; }

class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  // A failed assertion here makes GoogleTest skip the test body, so the tests may dereference
  // store without checking it.
  void SetUp() override {
    store = GetParam().make(dir.Path());
    ASSERT_NE(store, nullptr);
  }
  // Members are destroyed in reverse order, so store must stay declared after dir: the SQLite
  // database lies inside that directory and its store has to go first.
  test_support::TempDir dir;
  std::unique_ptr<IKeyValueStore> store;
};

// A save container of the size the game writes: tens of KB of indented JSON
// with escaped quotes and line breaks.
std::string LargeJson() {
  std::string text = "{\n  \"SaveDatas\": {\n";
  // The size is checked before each append, so the loop ends with at least 61440 bytes; i only
  // numbers the records.
  for (int i = 0; text.size() < 60 * 1024; ++i) {
    text += "    \"Record" + std::to_string(i) + "\": \"{\\n  \\\"_softMoney\\\": 70000\\n}\",\n";
  }
  return text + "  }\n}";
}

TEST_P(KeyValueStoreContract, StoresTextsAndIntegersOfEveryShape) {
  // Keys and values must come back byte for byte, with SQL in a key kept as plain data. The "nul"
  // text passes its length, 3, because a bare literal would end at the zero byte.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"SaveDatas", LargeJson()},
      {"LocalSaveDatas", "{}"},
      {"empty value", ""},
      {"", "empty key"},
      {"k'); DROP TABLE prefs; --", "quotes ' \" and ?1 :name"},
      {"nul", std::string("a\0b", 3)},
      {"ключ 🎰", "värde ✓"},
  };
  // The two limits catch a store that goes through double, which cannot hold 9223372036854775807
  // exactly.
  const std::vector<std::pair<std::string, int64_t>> integers = {
      {"PrivacyAccepted", 1},
      {"zero", 0},
      {"negative", -42},
      {"min", std::numeric_limits<int64_t>::min()},
      {"max", std::numeric_limits<int64_t>::max()},
  };
  for (const auto& [key, value] : texts) {
    store->SetString(key, value);
    EXPECT_FALSE(store->LastWriteFailed());
  }
  for (const auto& [key, value] : integers) {
    store->SetInt(key, value);
    EXPECT_FALSE(store->LastWriteFailed());
  }
  // Reading starts only after all the writes, so a key that overwrote or cut short another one
  // would show up here.
  for (const auto& [key, value] : texts) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store->HasKey(key));
    EXPECT_EQ(store->GetString(key), value);
  }
  for (const auto& [key, value] : integers) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store->HasKey(key));
    EXPECT_EQ(store->GetInt(key), value);
  }
  // A null view is an empty text, not an absent value.
  store->SetString("null view", std::string_view{});
  // An empty optional never equals a text, so this fails if the value comes back as absent.
  EXPECT_EQ(store->GetString("null view"), "");
}

TEST_P(KeyValueStoreContract, ReadingTheOtherKindGivesNoValue) {
  log::Capture capture;
  store->SetString("digits", "42");
  store->SetInt("number", 7);
  EXPECT_EQ(store->GetInt("digits"), std::nullopt);
  EXPECT_EQ(store->GetString("number"), std::nullopt);
  EXPECT_TRUE(store->HasKey("digits"));
  EXPECT_TRUE(store->HasKey("number"));
  // Exactly one warning per mismatched read: "42" is not converted to a number, and HasKey adds no
  // such warning.
  EXPECT_EQ(capture.Count(log::Level::Warning, "key \"digits\" holds no integer"), 1u);
  EXPECT_EQ(capture.Count(log::Level::Warning, "key \"number\" holds no text"), 1u);

  // Overwriting may change the kind; the old kind then reads as nothing.
  store->SetString("slot", "text");
  store->SetString("slot", "newer");
  EXPECT_EQ(store->GetString("slot"), "newer");
  store->SetInt("slot", 3);
  EXPECT_EQ(store->GetInt("slot"), 3);
  EXPECT_EQ(store->GetString("slot"), std::nullopt);
  // The mismatched reads above are warnings; an error would mean that a store operation failed.
  EXPECT_EQ(capture.Count(log::Level::Error), 0u);
}

TEST_P(KeyValueStoreContract, MissingAndDeletedKeys) {
  EXPECT_FALSE(store->HasKey("SaveDatas"));
  EXPECT_EQ(store->GetString("SaveDatas"), std::nullopt);
  EXPECT_EQ(store->GetInt("PrivacyAccepted"), std::nullopt);

  store->SetString("a", "1");
  store->SetInt("b", 2);
  store->DeleteKey("a");
  EXPECT_FALSE(store->LastWriteFailed());
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetString("a"), std::nullopt);
  // Deleting "a" must leave other keys alone.
  EXPECT_EQ(store->GetInt("b"), 2);

  // Deleting an absent key counts as a successful write.
  store->DeleteKey("never there");
  EXPECT_FALSE(store->LastWriteFailed());
}

// Each contract test runs once per value here, and the last lambda ends its name in "/Memory" or
// "/Sqlite". GoogleTest needs these suffixes unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::filesystem::path&) -> std::unique_ptr<IKeyValueStore> {
                                  return std::make_unique<MemoryKeyValueStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const std::filesystem::path& dir) -> std::unique_ptr<IKeyValueStore> {
                                  return SqliteKeyValueStore::Open(dir / "prefs.db");
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& param_info) { return std::string(param_info.param.name); });

TEST(MemoryKeyValueStore, RefusedWritesAreReportedAndChangeNothing) {
  MemoryKeyValueStore store;
  store.SetString("SaveDatas", "old");
  store.SetFailWrites(true);
  log::Capture capture;
  store.SetString("SaveDatas", "new");
  EXPECT_TRUE(store.LastWriteFailed());
  store.SetInt("PrivacyAccepted", 1);
  store.DeleteKey("SaveDatas");
  EXPECT_TRUE(store.LastWriteFailed());
  // One error for each refused call: SetString, SetInt and DeleteKey.
  EXPECT_EQ(capture.Count(log::Level::Error, "cannot write key"), 3u);
  EXPECT_EQ(store.GetString("SaveDatas"), "old");
  EXPECT_FALSE(store.HasKey("PrivacyAccepted"));

  store.SetFailWrites(false);
  store.SetString("SaveDatas", "new");
  // The flag describes the latest write only, so one success clears the earlier failures.
  EXPECT_FALSE(store.LastWriteFailed());
  EXPECT_EQ(store.GetString("SaveDatas"), "new");
}

}  // namespace
}  // namespace engine
