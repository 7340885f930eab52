/*
 * Turns the summaries into two SVG texts, each built up in one SvgPlot and returned by Finish.
 * Positions along x are fractions of the plot's width, while y values stay in days or coins, so
 * each function scans its data for the largest value before it makes the plot. The index of a
 * summary picks its colour both in the drawing and in the legend, so both loops must walk the
 * summaries in the same order.
 */
#include "sim/sim_charts.h"

#include <fmt/format.h>

#include <algorithm>

#include "sim/svg_plot.h"

namespace sim {
namespace {

std::string Label(const CombinationSummary& s) { return fmt::format("{}, bet x{}", PolicyName(s.policy), s.bet); }

}  // namespace

std::string DaysToFinishChart(const SimRun& run, const std::vector<CombinationSummary>& summaries) {
  // Starts at 1 so the axis has a height even when nobody finished a map. Scanning each
  // percentile, not just the median, keeps the whiskers inside the plot.
  double yMax = 1;
  for (const auto& s : summaries) {
    for (const auto& m : s.maps) {
      for (const auto& d : m.day) {
        if (d) yMax = std::max(yMax, *d);
      }
    }
  }
  SvgPlot plot("Days to finish each map (median, whisker 10th to 90th percentile)", "map", "game days", yMax);
  const size_t maps = run.mapNames.size();
  const size_t series = std::max<size_t>(1, summaries.size());
  // Each map gets an equal slice of the width, with its bars in the middle 80%. Five maps and two
  // summaries make a slice 0.2 wide and a bar step of 0.08, so the first map's bars start at 0.02
  // and 0.10. The max calls keep an empty run from dividing by zero.
  const double group = 1.0 / static_cast<double>(std::max<size_t>(1, maps));
  const double bar = group * 0.8 / static_cast<double>(series);
  for (size_t m = 0; m < maps; ++m) {
    plot.XTick((static_cast<double>(m) + 0.5) * group, fmt::format("{} {}", m + 1, run.mapNames[m]));
    for (size_t c = 0; c < summaries.size(); ++c) {
      const auto& ms = summaries[c].maps[m];
      const std::string_view colour = SvgPlot::Colour(c);
      const double x0 = static_cast<double>(m) * group + group * 0.1 + static_cast<double>(c) * bar;
      const double mid = x0 + bar / 2;
      // No median means that fewer than half the players finished, so the count of finishers
      // stands where the bar would be.
      if (!ms.day[1]) {
        plot.AxisNote(mid, fmt::format("{} of {} finished", ms.finished, summaries[c].players), colour);
        continue;
      }
      plot.Bar(x0, x0 + bar * 0.9, *ms.day[1], colour,
               fmt::format("{}: map {} finished on day {:.1f} (median)", Label(summaries[c]), m + 1, *ms.day[1]));
      // An upper end beyond the run (players who never finished) reaches the top.
      plot.Whisker(mid - bar * 0.05, ms.day[0].value_or(0), ms.day[2].value_or(plot.YMax()), "#333333");
    }
  }
  std::vector<std::pair<std::string, std::string>> legend;
  for (size_t c = 0; c < summaries.size(); ++c) legend.emplace_back(Label(summaries[c]), SvgPlot::Colour(c));
  plot.Legend(legend);
  plot.Note(DescribeRun(run.options) + "; a whisker up to the top: the 90th percentile never finished");
  return plot.Finish();
}

std::string CoinsOverTimeChart(const SimRun& run, const std::vector<CombinationSummary>& summaries) {
  double yMax = 1;
  for (const auto& s : summaries) {
    // A combination without players has no median player: it draws no lines, but keeps its legend
    // entry, without a seed.
    if (s.medianPlayer == nullptr) continue;
    for (const auto& sample : s.medianPlayer->samples) {
      yMax = std::max({yMax, static_cast<double>(sample.earned), static_cast<double>(sample.balance)});
    }
  }
  SvgPlot plot("Coins of the median player (by coins earned)", "game day", "coins", yMax);
  const int days = std::max(1, run.options.days);
  // 60 days give a tick every 6 days, and a run under 20 days one for each day. Without the max, a
  // run under 10 days would have a step of 0 and the tick loop would not end.
  const int step = std::max(1, days / 10);
  for (int d = 0; d <= days; d += step) plot.XTick(static_cast<double>(d) / days, std::to_string(d));
  for (size_t c = 0; c < summaries.size(); ++c) {
    const auto* player = summaries[c].medianPlayer;
    if (player == nullptr) continue;
    std::vector<std::pair<double, double>> earned, held;
    for (const auto& sample : player->samples) {
      earned.emplace_back(sample.day / days, static_cast<double>(sample.earned));
      held.emplace_back(sample.day / days, static_cast<double>(sample.balance));
    }
    plot.Line(earned, SvgPlot::Colour(c), false);
    plot.Line(held, SvgPlot::Colour(c), true);
  }
  std::vector<std::pair<std::string, std::string>> legend;
  for (size_t c = 0; c < summaries.size(); ++c) {
    const auto* player = summaries[c].medianPlayer;
    legend.emplace_back(Label(summaries[c]) + (player != nullptr ? fmt::format(" (seed {})", player->seed) : ""),
                        SvgPlot::Colour(c));
  }
  plot.Legend(legend, true);
  plot.Note(DescribeRun(run.options));
  return plot.Finish();
}

}  // namespace sim
