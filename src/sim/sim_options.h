#pragma once
// The command line of reelhaven-sim, the balance simulator.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sim {

// How the simulated player spends coins.
enum class Policy {
  Greedy,  // after each spin, the cheapest affordable level, again and again
  Saver,   // saves for the building closest to done, so the map completes soonest
};

// Which rewarded ad the player watches when energy runs out.
enum class AdReward { Spins, Coins };

struct SimOptions {
  int days = 60;
  int sessionsPerDay = 4;
  std::vector<int> bets{1};  // every combination of bet and policy is played
  std::vector<Policy> policies{Policy::Greedy};
  int seeds = 20;     // players, seeded 1..seeds
  int jobs = 0;       // players played at once; 0: one per core
  int adsPerDay = 0;  // rewarded ads watched a day
  AdReward adReward = AdReward::Spins;
  std::optional<std::filesystem::path> sheetsDir;
  std::optional<std::filesystem::path> assetsDir;
  std::optional<std::filesystem::path> outDir;
};

struct SimShowHelp {};
struct SimUsageError {
  std::string message;
};
using SimParseResult = std::variant<SimOptions, SimShowHelp, SimUsageError>;

SimParseResult ParseSimCommandLine(int argc, const char* const* argv);
std::string SimUsageText();

std::string_view PolicyName(Policy policy);
// "20 players (seeds 1-20), 60 days, 4 sessions a day, 0 rewarded ads a day (spins)".
std::string DescribeRun(const SimOptions& options);
std::string_view AdRewardName(AdReward reward);

}  // namespace sim
