#pragma once
// The simulation's report: the table on standard output, the same figures as
// CSV files, and the charts (days_to_finish.svg, coins_over_time.svg). Every
// text depends only on the run, so the same arguments give the same bytes.

#include <filesystem>
#include <string>
#include <vector>

#include "sim/sim_balance.h"
#include "sim/sim_run.h"
#include "sim/sim_summary.h"

namespace sim {

std::string ReportText(const SimRun& run, const Balance& balance, const std::vector<CombinationSummary>& summaries);

// File name -> contents of every CSV and SVG file of the report.
std::vector<std::pair<std::string, std::string>> ReportFiles(const SimRun& run,
                                                             const std::vector<CombinationSummary>& summaries);

// Writes the files into `dir` (created when missing); false with `error` set
// when one cannot be written.
bool WriteReportFiles(const std::filesystem::path& dir, const std::vector<std::pair<std::string, std::string>>& files,
                      std::string& error);

}  // namespace sim
