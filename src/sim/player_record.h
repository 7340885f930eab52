#pragma once
// What one simulated player did over a run: when each map was finished, what
// the spins paid, where the coins came from and what rivals took.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct MapFinish {
  double day = 0;  // game days from the player's first start
  int spins = 0;   // spins from reaching the map to finishing it
};

// The player's coins and progress at the end of one session.
struct SessionSample {
  double day = 0;
  int64_t balance = 0;
  int64_t earned = 0;  // coins earned since the first start, every source
  int map = 0;
};

// Where coins come from.
enum class CoinSource { Table, Attack, Raid, Wheel, Ads, Count };
constexpr int kCoinSources = static_cast<int>(CoinSource::Count);

struct PlayerRecord {
  uint64_t seed = 0;
  std::vector<std::optional<MapFinish>> finishes;  // one per map, in map order

  int64_t spins = 0;
  int64_t coinPrizes = 0;
  int64_t attackPrizes = 0;
  int64_t raidPrizes = 0;
  int64_t shieldPrizes = 0;
  int64_t energyPrizes = 0;
  int64_t attacksBlocked = 0;
  int64_t coins[kCoinSources] = {};
  int64_t spent = 0;
  int64_t wheelSpins = 0;
  int64_t adsWatched = 0;

  // Simulated rivals at start-up.
  int64_t rivalHitsAbsorbed = 0;  // taken by shields
  int64_t rivalLevelsLost = 0;    // building levels broken down (stars lost)
  int64_t rivalRebuildCoins = 0;  // coins to repair and rebuy what they broke

  int64_t sessions = 0;
  // Sessions quit because a tutorial step could not be done (no coins for
  // its building, say); the tutorial is not offered again.
  int64_t tutorialStuck = 0;

  std::vector<SessionSample> samples;  // one per session, in order
  // Warnings and errors the game logged, by text.
  std::map<std::string, int64_t> logged;

  int64_t Earned() const {
    int64_t sum = 0;
    for (const int64_t c : coins) sum += c;
    return sum;
  }
};

}  // namespace sim
