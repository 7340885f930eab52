#pragma once
// reelhaven-sim as a function: parses the command line, plays the run,
// writes the table to `out` (and the files to --out), and says on `err` how
// long it took. Returns the exit code: 0, 1 when the settings, a sheet or an
// output file cannot be used, 2 for a bad command line.

#include <ostream>

namespace sim {

int RunSimTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace sim
