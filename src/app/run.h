#pragma once

namespace app {
// Parses the command line, starts the game and runs its frame loop.
// Returns the process exit code.
int Run(int argc, char** argv);
}  // namespace app
