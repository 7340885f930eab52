#pragma once
// The report's two charts, drawn with SvgPlot.

#include <string>
#include <vector>

#include "sim/sim_run.h"
#include "sim/sim_summary.h"

namespace sim {

// Median day on which each map was finished, one bar per policy and bet,
// with the 10th to 90th percentile as a whisker.
std::string DaysToFinishChart(const SimRun& run, const std::vector<CombinationSummary>& summaries);

// Coins earned (solid) and held (dashed) after every session of the median
// player, one colour per policy and bet.
std::string CoinsOverTimeChart(const SimRun& run, const std::vector<CombinationSummary>& summaries);

}  // namespace sim
