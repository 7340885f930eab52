/*
 * Checks the logger through Capture, which records entries for as long as it lives.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

// External linkage, so the symbol is in the dynamic table for the backtrace.
namespace log_test_support {
void LogFromNamedFunction();
// Inlining would remove this function's own stack frame, and the backtrace test looks for its
// name.
[[gnu::noinline]] void LogFromNamedFunction() { engine::log::ErrorWithStack("boom"); }
}  // namespace log_test_support

namespace engine::log {
namespace {
using log_test_support::LogFromNamedFunction;

TEST(Log, CaptureRecordsLevelsAndTexts) {
  Capture capture;
  Info("started {}", 1);
  // The "{}" passed as an argument is inserted as it is and not taken for another placeholder.
  Warning("Unknow key {0}, value : {1}", "A", "{}");
  // Without arguments the text is not treated as a format, so its braces survive.
  Error("plain text with {braces}");
  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[0].level, Level::Info);
  EXPECT_EQ(capture.Entries()[0].text, "started 1");
  EXPECT_EQ(capture.Entries()[1].text, "Unknow key A, value : {}");
  EXPECT_EQ(capture.Entries()[2].text, "plain text with {braces}");
  EXPECT_TRUE(capture.Contains(Level::Error, "braces"));
  EXPECT_FALSE(capture.Contains(Level::Warning, "braces"));
}

TEST(Log, ErrorWithStackCarriesSymbolisedBacktrace) {
  Capture capture;
  LogFromNamedFunction();
  ASSERT_EQ(capture.Entries().size(), 1u);
  const Entry& e = capture.Entries()[0];
  EXPECT_EQ(e.level, Level::ErrorWithStack);
  EXPECT_EQ(e.text, "boom");
  EXPECT_NE(e.stack.find("LogFromNamedFunction"), std::string::npos) << e.stack;
}

TEST(Log, CapturesNestAndRestore) {
  Capture outer;
  {
    // The innermost capture takes the entry alone; when it ends, the outer one receives entries
    // again.
    Capture inner;
    Info("inner");
    EXPECT_EQ(inner.Count(Level::Info), 1u);
  }
  Info("outer");
  ASSERT_EQ(outer.Entries().size(), 1u);
  EXPECT_EQ(outer.Entries()[0].text, "outer");
}

}  // namespace
}  // namespace engine::log
