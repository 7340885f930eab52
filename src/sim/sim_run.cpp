#include "sim/sim_run.h"

#include "engine/base/random.h"
#include "engine/base/parallel.h"
#include "sim/game_session.h"
#include "time/configs.h"

namespace sim {
namespace {

// Every player's first start: a Monday morning, UTC (the device's zone too).
const engine::DateTime kOrigin = engine::DateTime::FromCivil(2027, 1, 4, 8, 0, 0, 0, engine::DateTimeKind::Utc);

// The static build values for the run: no time services (the trusted clock
// falls back to the simulated device clock at once) and ads on, through the
// fake wrapper. Restored afterwards.
class OfflineConfigs {
 public:
  OfflineConfigs() {
    Tavrix::Configs::UrlTimeServer.clear();
    Tavrix::Configs::AdFeature = true;
  }
  ~OfflineConfigs() { Tavrix::Configs::ResetToDefaults(); }
  OfflineConfigs(const OfflineConfigs&) = delete;
  OfflineConfigs& operator=(const OfflineConfigs&) = delete;
};

// One player on the calling thread, with the build values as they stand.
PlayerRecord PlayOne(const SimOptions& options, const Balance& balance, Policy policy, int bet, uint64_t seed) {
  SimServices services;
  const PlayStyle style{bet, policy, options.adsPerDay, options.adReward};
  engine::Random::Seed(seed);
  PlayerState player(seed, kOrigin);
  player.record.finishes.resize(balance.settings.MapSettings.Maps.size());
  const double gap = 86400.0 / options.sessionsPerDay;
  const int sessions = options.days * options.sessionsPerDay;
  for (int s = 0; s < sessions; ++s) {
    // Sessions start on a fixed timetable; one that ran long delays the next.
    const engine::DateTime planned = kOrigin.AddSeconds(s * gap);
    if (planned > player.clock.UtcNow()) player.clock.SetUtcNow(planned);
    PlaySession(balance, services, style, player);
  }
  return std::move(player.record);
}

}  // namespace

PlayerRecord PlayPlayer(const SimOptions& options, const Balance& balance, Policy policy, int bet, uint64_t seed) {
  OfflineConfigs configs;
  return PlayOne(options, balance, policy, bet, seed);
}

SimRun RunSimulation(const SimOptions& options, const Balance& balance) {
  SimRun run;
  run.options = options;
  for (const auto& map : balance.settings.MapSettings.Maps) run.mapNames.push_back(map.Map.Name);
  for (const Policy policy : options.policies) {
    for (const int bet : options.bets) {
      Combination combination{policy, bet, {}};
      combination.players.resize(static_cast<size_t>(options.seeds));
      run.combinations.push_back(std::move(combination));
    }
  }
  // Players share nothing but the balance (read only) and the offline build
  // values, set once for the whole run; each lands in its own slot, so the
  // records do not depend on which thread played them or when.
  OfflineConfigs configs;
  const size_t seeds = static_cast<size_t>(options.seeds);
  const size_t players = run.combinations.size() * seeds;
  const size_t jobs = options.jobs > 0 ? static_cast<size_t>(options.jobs) : engine::WorkerCount(players, players);
  engine::ParallelFor(players, jobs, [&](size_t i) {
    Combination& combination = run.combinations[i / seeds];
    const uint64_t seed = i % seeds + 1;
    combination.players[i % seeds] = PlayOne(options, balance, combination.policy, combination.bet, seed);
  });
  return run;
}

}  // namespace sim
