#pragma once
// A stand-in for the desktop's address handler: a folder holding an
// executable `xdg-open` that appends the address it was given to a file and
// exits with a chosen code. Put Folder() alone on PATH (PathEntry()) so the
// game's real URL opener runs it and never a real browser.

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace test_support {

class FakeUrlHandler {
 public:
  explicit FakeUrlHandler(int exitCode);

  const std::filesystem::path& Folder() const { return _dir.Path(); }
  // "PATH=<folder>", for RunGame's environment.
  std::string PathEntry() const { return "PATH=" + Folder().string(); }
  // The addresses handed over, one per call, in order.
  std::vector<std::string> Opened() const;

 private:
  TempDir _dir;
};

}  // namespace test_support
