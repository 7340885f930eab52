#pragma once
// Plays every combination of policy and bet the options ask for, each with
// the same seeded players, and keeps each player's record.

#include <string>
#include <vector>

#include "sim/player_record.h"
#include "sim/sim_balance.h"
#include "sim/sim_options.h"

namespace sim {

struct Combination {
  Policy policy = Policy::Greedy;
  int bet = 1;
  std::vector<PlayerRecord> players;  // seeds 1..S in order
};

struct SimRun {
  SimOptions options;
  std::vector<std::string> mapNames;
  std::vector<Combination> combinations;  // policies outer, bets inner, in the options' order
};

// Player `seed` plays `options.days` days of `options.sessionsPerDay`
// sessions with `policy` and `bet`, on the calling thread (its own random
// generator and tween runner), with the build values set offline for the
// call (so never while a run plays on other threads).
PlayerRecord PlayPlayer(const SimOptions& options, const Balance& balance, Policy policy, int bet, uint64_t seed);

// Every player of every combination, `options.jobs` at once (0: one per
// core); the run is the same for any number.
SimRun RunSimulation(const SimOptions& options, const Balance& balance);

}  // namespace sim
