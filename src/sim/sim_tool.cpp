/*
 * Takes one run from the command line to an exit code: parse, load the balance, simulate,
 * summarize, then print and optionally write files. A stage that fails returns at once with its
 * message on `err`, so `out` carries either the help or the report. The summaries are computed
 * once and shared by the table and the files.
 */
#include "sim/sim_tool.h"

#include <chrono>

#include <fmt/format.h>

#include "sim/sim_balance.h"
#include "sim/sim_options.h"
#include "sim/sim_report.h"
#include "sim/sim_run.h"
#include "sim/sim_summary.h"

namespace sim {

int RunSimTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  const SimParseResult parsed = ParseSimCommandLine(argc, argv);
  if (std::holds_alternative<SimShowHelp>(parsed)) {
    out << SimUsageText();
    return 0;
  }
  if (const auto* usage = std::get_if<SimUsageError>(&parsed)) {
    err << "reelhaven-sim: " << usage->message << "\n\n" << SimUsageText();
    return 2;
  }
  const SimOptions& options = std::get<SimOptions>(parsed);

  std::string error;
  const auto balance = LoadBalance(options, error);
  if (!balance) {
    err << "reelhaven-sim: " << error << "\n";
    return 1;
  }

  const auto started = std::chrono::steady_clock::now();
  const SimRun run = RunSimulation(options, *balance);
  // `run` has to outlive the summaries: their median player is a bare pointer to a record, not a
  // copy.
  std::vector<CombinationSummary> summaries;
  for (const auto& combination : run.combinations) summaries.push_back(Summarize(combination, run));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  out << ReportText(run, *balance, summaries);
  // The table is already on `out` here, so exit code 1 from this point can still come with a full
  // report.
  if (options.outDir && !WriteReportFiles(*options.outDir, ReportFiles(run, summaries), error)) {
    err << "reelhaven-sim: " << error << "\n";
    return 1;
  }
  int64_t spins = 0;
  for (const auto& s : summaries) spins += s.spins;
  // Timing varies from run to run, so it stays off the report.
  err << fmt::format("reelhaven-sim: {} players x {} days x {} combinations, {} spins in {:.2f} s\n", options.seeds,
                     options.days, run.combinations.size(), spins, seconds);
  return 0;
}

}  // namespace sim
