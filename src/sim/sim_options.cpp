/*
 * Turns the simulator's command line into a filled set of options, a request for help or an error
 * message, and supplies the wording for usage and reports. Parsing starts from the defaults in the
 * options struct and overwrites one field per flag, so a flag left out keeps its default. Numbers
 * and comma lists go through small strict helpers that return nothing on bad input, and the first
 * bad argument ends the parse. Nothing is printed and no file is opened here; the caller acts on
 * the result.
 */
#include "sim/sim_options.h"

#include <charconv>
#include <string_view>

namespace sim {
namespace {

// Largest values accepted, so a typo cannot ask for a run of years.
constexpr int kMaxDays = 3650;
// At even spacing, 48 starts a day is one every half hour.
constexpr int kMaxSessionsPerDay = 48;
constexpr int kMaxSeeds = 10000;
constexpr int kMaxJobs = 1024;
constexpr int kMaxAdsPerDay = 100;

// The whole text must be one decimal number within min and max, both included. from_chars skips no
// spaces and takes no plus sign, and it reports empty or overflowing text as an error. For "12x"
// it reads 12 but stops at the x, so the end check refuses it.
std::optional<int> ParseInt(std::string_view text, int min, int max) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

// "a,b,c" split at commas; an empty item is kept (and refused by the caller).
std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // "1,,3" gives "1", "" and "3", and an empty text gives one empty item, so the list never
    // comes back empty. The items are views into the caller's text and must not outlive it.
    items.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

std::optional<Policy> ParsePolicy(std::string_view text) {
  if (text == "greedy") return Policy::Greedy;
  if (text == "saver") return Policy::Saver;
  return std::nullopt;
}

}  // namespace

// These words match the ones the parser accepts, so a printed name can be typed back as a flag
// value.
std::string_view PolicyName(Policy policy) { return policy == Policy::Greedy ? "greedy" : "saver"; }
std::string_view AdRewardName(AdReward reward) { return reward == AdReward::Spins ? "spins" : "coins"; }

std::string DescribeRun(const SimOptions& o) {
  return std::to_string(o.seeds) + (o.seeds == 1 ? " player" : " players") + " (seeds 1-" + std::to_string(o.seeds) +
         "), " + std::to_string(o.days) + " days, " + std::to_string(o.sessionsPerDay) +
         (o.sessionsPerDay == 1 ? " session" : " sessions") + " a day, " + std::to_string(o.adsPerDay) +
         " rewarded ads a day (" + std::string(AdRewardName(o.adReward)) + ")";
}

std::string SimUsageText() {
  // The defaults quoted here are plain text, so a changed default in SimOptions must be changed
  // here too.
  return "Usage: reelhaven-sim [options]\n"
         "Plays seeded players through the game's real rules for weeks of game time and\n"
         "reports how the economy goes.\n"
         "\n"
         "  --days N               days of game time per player (default 60)\n"
         "  --sessions-per-day K   game starts a day, evenly spaced (default 4)\n"
         "  --bet LIST             bet multiplier 1, 2 or 3; a comma list plays each (default 1)\n"
         "  --policy LIST          greedy or saver; a comma list plays each (default greedy)\n"
         "  --seeds S              players, seeded 1 to S (default 20)\n"
         "  --jobs N               players played at once, each on its own thread (default: one per\n"
         "                         core); the output is the same for any N\n"
         "  --ads-per-day N        rewarded ads watched a day when energy runs out (default 0)\n"
         "  --ad-reward KIND       spins or coins: which rewarded ad (default spins)\n"
         "  --sheets DIR           balance sheets (Map_1.csv, ..., Slots.csv, WheelFortune.csv,\n"
         "                         Ad.csv, RateUs.csv) applied as if fetched at every start\n"
         "  --assets DIR           read settings.json from DIR instead of the shipped assets\n"
         "  --out DIR              write the tables as CSV and the charts as SVG into DIR\n"
         "  --help                 print this text\n";
}

SimParseResult ParseSimCommandLine(int argc, const char* const* argv) {
  SimOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Help wins over whatever follows it, but an error in an earlier argument has already
    // returned.
    if (flag == "--help" || flag == "-h") return SimShowHelp{};
    // A last argument has no value whether or not its flag is known, hence the two-way message.
    if (i + 1 >= argc) return SimUsageError{"unknown flag or missing value: " + std::string(flag)};
    // The next argument is taken as the value even if it looks like a flag: "--out --days" names a
    // directory "--days".
    const std::string_view value = argv[++i];
    auto bad = [&] { return SimUsageError{"bad value for " + std::string(flag) + ": " + std::string(value)}; };
    if (flag == "--days") {
      const auto n = ParseInt(value, 1, kMaxDays);
      if (!n) return bad();
      options.days = *n;
    } else if (flag == "--sessions-per-day") {
      const auto n = ParseInt(value, 1, kMaxSessionsPerDay);
      if (!n) return bad();
      options.sessionsPerDay = *n;
    } else if (flag == "--seeds") {
      const auto n = ParseInt(value, 1, kMaxSeeds);
      if (!n) return bad();
      options.seeds = *n;
    } else if (flag == "--jobs") {
      // Zero is refused, so one job per core is chosen only by leaving the flag out.
      const auto n = ParseInt(value, 1, kMaxJobs);
      if (!n) return bad();
      options.jobs = *n;
    } else if (flag == "--ads-per-day") {
      // Zero is allowed here, unlike the other counts: it means no ads are watched.
      const auto n = ParseInt(value, 0, kMaxAdsPerDay);
      if (!n) return bad();
      options.adsPerDay = *n;
    } else if (flag == "--ad-reward") {
      if (value == "spins") {
        options.adReward = AdReward::Spins;
      } else if (value == "coins") {
        options.adReward = AdReward::Coins;
      } else {
        return bad();
      }
    } else if (flag == "--bet") {
      // Drops the default and any earlier --bet, so the last list wins. Repeats stay: "1,1" stores
      // two entries.
      options.bets.clear();
      for (const auto item : SplitList(value)) {
        const auto bet = ParseInt(item, 1, 3);
        if (!bet) return bad();
        options.bets.push_back(*bet);
      }
    } else if (flag == "--policy") {
      options.policies.clear();
      for (const auto item : SplitList(value)) {
        const auto policy = ParsePolicy(item);
        if (!policy) return bad();
        options.policies.push_back(*policy);
      }
    } else if (flag == "--sheets") {
      options.sheetsDir = std::filesystem::path(value);
    } else if (flag == "--assets") {
      options.assetsDir = std::filesystem::path(value);
    } else if (flag == "--out") {
      options.outDir = std::filesystem::path(value);
    } else {
      return SimUsageError{"unknown flag: " + std::string(flag)};
    }
  }
  return options;
}

}  // namespace sim
