/*
 * Reduces the players of one combination to the figures the report and charts show. Summarize goes
 * over the maps for the percentiles, then over the players for the sums, and only then divides,
 * since the rates need finished totals. A rate is a ratio of totals, not a mean of the players'
 * own rates, so a player with more spins weighs more. The result points into the combination's
 * player list, which must outlive it and stay unchanged.
 */
#include "sim/sim_summary.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sim {
namespace {

// Gives `part` per `scale` of `whole`: 30 of 1200 at scale 100 is 2.5. A whole of 0, such as no
// spins or no attacks, gives 0 instead of a division by zero.
double Per(int64_t part, int64_t whole, double scale) {
  return whole > 0 ? static_cast<double>(part) * scale / static_cast<double>(whole) : 0.0;
}

}  // namespace

// `sorted` must be ascending and may hold fewer values than `count`; the missing ones rank last.
// With 20 players and 12 finishers, the 50th percentile has rank 10 and takes sorted[9], while the
// 90th has rank 18, past the 12 values, and gives nothing.
std::optional<double> Percentile(const std::vector<double>& sorted, size_t count, double p) {
  if (count == 0) return std::nullopt;
  const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(count)));
  // Raises rank 0, which p = 0 would give, to 1, so the unsigned subtraction cannot wrap around.
  const size_t index = std::max<size_t>(rank, 1) - 1;
  if (index >= sorted.size()) return std::nullopt;
  return sorted[index];
}

CombinationSummary Summarize(const Combination& combination, const SimRun& run) {
  CombinationSummary s;
  s.policy = combination.policy;
  s.bet = combination.bet;
  s.players = static_cast<int>(combination.players.size());
  s.days = run.options.days;
  const size_t players = combination.players.size();

  for (size_t m = 0; m < run.mapNames.size(); ++m) {
    MapSummary map;
    map.map = static_cast<int>(m);
    map.name = run.mapNames[m];
    std::vector<double> days, spins;
    for (const auto& player : combination.players) {
      // A map is reached when it is the first or the one before is finished.
      if (m == 0 || player.finishes[m - 1]) ++map.reached;
      if (const auto& finish = player.finishes[m]) {
        days.push_back(finish->day);
        spins.push_back(finish->spins);
      }
    }
    map.finished = static_cast<int>(days.size());
    // Days and spins are sorted apart, so a map's median day and median spins can come from
    // different players.
    std::sort(days.begin(), days.end());
    std::sort(spins.begin(), spins.end());
    for (int i = 0; i < 3; ++i) {
      // Counts all players, not just the finishers; otherwise a map that only the quickest few
      // finished would look quick for everyone.
      map.day[i] = Percentile(days, players, kPercentiles[i]);
      map.spins[i] = Percentile(spins, players, kPercentiles[i]);
    }
    s.maps.push_back(std::move(map));
  }

  int64_t coinPrizes = 0, energy = 0, shields = 0, attacks = 0, raids = 0, blocked = 0;
  int64_t absorbed = 0, levels = 0, rebuild = 0;
  std::map<std::string, int64_t> logged;
  for (const auto& player : combination.players) {
    s.spins += player.spins;
    coinPrizes += player.coinPrizes;
    energy += player.energyPrizes;
    shields += player.shieldPrizes;
    attacks += player.attackPrizes;
    raids += player.raidPrizes;
    blocked += player.attacksBlocked;
    for (int c = 0; c < kCoinSources; ++c) s.coins[c] += player.coins[c];
    s.wheelSpins += player.wheelSpins;
    s.adsWatched += player.adsWatched;
    absorbed += player.rivalHitsAbsorbed;
    levels += player.rivalLevelsLost;
    rebuild += player.rivalRebuildCoins;
    s.tutorialStuck += player.tutorialStuck;
    for (const auto& [text, count] : player.logged) logged[text] += count;
  }
  s.coinPer100 = Per(coinPrizes, s.spins, 100);
  s.energyPer100 = Per(energy, s.spins, 100);
  s.shieldPer100 = Per(shields, s.spins, 100);
  s.attackPer100 = Per(attacks, s.spins, 100);
  s.raidPer100 = Per(raids, s.spins, 100);
  s.blockedPercent = Per(blocked, attacks, 100);
  // 20 players over 60 days make 1200 player-days.
  const int64_t playerDays = static_cast<int64_t>(players) * run.options.days;
  s.spinsPerPlayerDay = Per(s.spins, playerDays, 1);
  for (const int64_t c : s.coins) s.coinsTotal += c;
  for (int c = 0; c < kCoinSources; ++c) s.coinPercent[c] = Per(s.coins[c], s.coinsTotal, 100);
  s.rivalAbsorbedPerDay = Per(absorbed, playerDays, 1);
  s.rivalLevelsPerDay = Per(levels, playerDays, 1);
  s.rivalRebuildPerDay = Per(rebuild, playerDays, 1);

  // Sorts pointers, so the records are not copied and keep their seed order. The seed settles
  // equal earnings, which makes the choice repeatable. An even number takes the lower of the
  // middle two: 20 players give index 9.
  std::vector<const PlayerRecord*> byEarned;
  for (const auto& player : combination.players) byEarned.push_back(&player);
  std::sort(byEarned.begin(), byEarned.end(), [](const PlayerRecord* a, const PlayerRecord* b) {
    return a->Earned() != b->Earned() ? a->Earned() < b->Earned() : a->seed < b->seed;
  });
  if (!byEarned.empty()) s.medianPlayer = byEarned[(byEarned.size() - 1) / 2];

  // The map delivers the texts in alphabetical order and the stable sort keeps that order among
  // equal counts, so the list comes out the same each time.
  s.logged.assign(logged.begin(), logged.end());
  std::stable_sort(s.logged.begin(), s.logged.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return s;
}

}  // namespace sim
