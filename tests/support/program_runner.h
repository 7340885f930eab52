#pragma once
// Runs the built game program with arguments and collects its exit code and
// output, for end-to-end tests.

#include <string>
#include <vector>

namespace test_support {

struct ProgramResult {
  int exit_code = -1;
  std::string output;  // stdout and stderr together
};

// Runs the game executable with `args` (each passed as one argument) and
// waits for it. `env` entries ("NAME=value") are added to the environment.
ProgramResult RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

}  // namespace test_support
