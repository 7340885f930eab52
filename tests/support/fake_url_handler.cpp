/*
 * Writes an executable xdg-open script that appends its first argument to opened.txt and exits
 * with the chosen code, and reads those lines back.
 */
#include "support/fake_url_handler.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace test_support {

FakeUrlHandler::FakeUrlHandler(int exitCode) {
  const auto script = _dir.Path() / "xdg-open";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (_dir.Path() / "opened.txt").string()
                        << "'\nexit " << exitCode << "\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

std::vector<std::string> FakeUrlHandler::Opened() const {
  std::vector<std::string> opened;
  // Until the script has run there is no file, and the result is empty.
  std::ifstream in(_dir.Path() / "opened.txt");
  for (std::string line; std::getline(in, line);) opened.push_back(line);
  return opened;
}

}  // namespace test_support
