// The desktop's URL opener reports what xdg-open reports: an address no
// handler took is an error, never a silent success.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/url_opener.h"
#include "support/fake_url_handler.h"
#include "support/temp_dir.h"

namespace {

// Runs the opener with PATH set to one folder, then puts PATH back.
std::string OpenWithPath(const std::filesystem::path& folder, const std::string& url) {
  const char* old = std::getenv("PATH");
  const std::string saved = old != nullptr ? old : "";
  setenv("PATH", folder.c_str(), 1);
  engine::DeviceUrlOpener opener;
  const std::string error = opener.Open(url);
  setenv("PATH", saved.c_str(), 1);
  return error;
}

TEST(DeviceUrlOpener, ReportsWhatTheHandlerReports) {
  struct Case {
    int exitCode;
    const char* error;  // part of the error text; "" for success
  };
  for (const Case c : {Case{0, ""}, Case{3, "no program on this device opens such an address"},
                       Case{4, "failed to open it"}, Case{1, "exit code 1"}}) {
    SCOPED_TRACE(c.exitCode);
    test_support::FakeUrlHandler handler(c.exitCode);
    const std::string url = "https://play.example/store?id=a b;echo $HOME";
    const std::string error = OpenWithPath(handler.Folder(), url);
    if (*c.error == '\0') {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The address reaches the handler as one argument, untouched by a shell.
    EXPECT_EQ(handler.Opened(), std::vector<std::string>{url});
  }
}

TEST(DeviceUrlOpener, NoHandlerInstalledIsAnError) {
  test_support::TempDir empty;
  EXPECT_NE(OpenWithPath(empty.Path(), "https://example.org/").find("xdg-open is missing"), std::string::npos);
  EXPECT_EQ(OpenWithPath(empty.Path(), ""), "empty address");
}

}  // namespace
