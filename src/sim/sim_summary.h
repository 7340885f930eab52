#pragma once
// The figures the report shows, computed from the players' records of one
// combination of policy and bet.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/player_record.h"
#include "sim/sim_run.h"

namespace sim {

// The nearest-rank percentile `p` (0 < p <= 100) of `count` values of which
// `sorted` are the known ones in ascending order and the rest lie above all
// of them (players who never finished): nothing when the rank falls there.
std::optional<double> Percentile(const std::vector<double>& sorted, size_t count, double p);

struct MapSummary {
  int map = 0;  // index; shown from 1
  std::string name;
  int reached = 0;
  int finished = 0;
  std::optional<double> day[3];    // p10, p50, p90
  std::optional<double> spins[3];  // p10, p50, p90
};

struct CombinationSummary {
  Policy policy = Policy::Greedy;
  int bet = 1;
  int players = 0;
  int days = 0;
  std::vector<MapSummary> maps;
  int64_t spins = 0;
  // Prizes per 100 spins.
  double coinPer100 = 0, energyPer100 = 0, shieldPer100 = 0, attackPer100 = 0, raidPer100 = 0;
  double blockedPercent = 0;  // of attacks played
  double spinsPerPlayerDay = 0;
  int64_t coins[kCoinSources] = {};
  int64_t coinsTotal = 0;
  double coinPercent[kCoinSources] = {};
  int64_t wheelSpins = 0, adsWatched = 0;
  // Simulated rivals, per player and day.
  double rivalAbsorbedPerDay = 0, rivalLevelsPerDay = 0, rivalRebuildPerDay = 0;
  int64_t tutorialStuck = 0;
  // The player with the median coins earned (by seed on a tie).
  const PlayerRecord* medianPlayer = nullptr;
  // Warnings and errors the game logged, most frequent first.
  std::vector<std::pair<std::string, int64_t>> logged;
};

CombinationSummary Summarize(const Combination& combination, const SimRun& run);

constexpr double kPercentiles[3] = {10, 50, 90};

}  // namespace sim
