// reelhaven-sim end to end: the real rules played for weeks of game time on
// the shipped settings, and on a sheet directory that doubles every price.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "root/game_settings_installer.h"
#include "sim/sim_balance.h"
#include "sim/sim_run.h"
#include "sim/sim_summary.h"
#include "sim/sim_tool.h"
#include "support/temp_dir.h"

namespace {

struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the tool in this process, with string streams in place of its output and error streams. The
// pointers in argv point into args, which must not change after the loop that collects them.
ToolRun RunTool(std::vector<std::string> args) {
  args.insert(args.begin(), "reelhaven-sim");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  ToolRun run;
  run.code = sim::RunSimTool(static_cast<int>(argv.size()), argv.data(), out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// A line break at the end of the text adds no empty last line, so a CSV with a header and N rows
// gives N + 1 lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::filesystem::path kSettings = std::filesystem::path(REELHAVEN_SOURCE_DIR) / "assets" / "settings.json";

TEST(SimTool, ShippedSettingsGiveAFullTableAndTheSameBytesTwiceOnAnyNumberOfThreads) {
  test_support::TempDir dir;
  // One start a day keeps the run short under the sanitizers.
  const std::vector<std::string> args{"--days", "30", "--seeds", "3", "--sessions-per-day", "1", "--out"};
  // The shared arguments end with --out, so the directory has to be appended first, before --jobs.
  auto withOut = [&](const char* name, const char* jobs) {
    auto a = args;
    a.push_back((dir / name).string());
    a.insert(a.end(), {"--jobs", jobs});
    return a;
  };
  // The players one after another, then all at once.
  const ToolRun first = RunTool(withOut("a", "1"));
  ASSERT_EQ(first.code, 0) << first.err;
  const ToolRun second = RunTool(withOut("b", "3"));
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(first.out, second.out);
  for (const char* file : {"maps.csv", "spins.csv", "coins.csv", "rivals.csv", "coins_over_time.csv",
                           "days_to_finish.svg", "coins_over_time.svg"}) {
    const std::string a = test_support::ReadFileBytes(dir / "a" / file);
    // Two empty files would also compare equal, so the content is checked before the comparison.
    EXPECT_FALSE(a.empty()) << file;
    EXPECT_EQ(a, test_support::ReadFileBytes(dir / "b" / file)) << file;
  }

  // One row per map of the settings, numbered from 1, under the header.
  const auto settings = Tavrix::GameSettingsInstaller::LoadFile(kSettings);
  const auto& maps = settings.MapSettings.Maps;
  const auto lines = Lines(first.out);
  const auto header = std::find(lines.begin(), lines.end(), "== greedy, bet x1 ==");
  ASSERT_NE(header, lines.end()) << first.out;
  // Keeps the reads below inside the output: the furthest is the "spins" line, at the header plus
  // 2 plus the number of maps.
  ASSERT_GT(lines.end() - header, static_cast<long>(maps.size()) + 4);
  EXPECT_TRUE((header + 1)->starts_with("map  name")) << *(header + 1);
  // Groups 1 to 4 are the map number, its name, the players who reached it and those who finished
  // it. The name may hold spaces. Three decimals and three whole numbers follow, each of which may
  // be a dash.
  const std::regex row(R"(^(\d+)\s+(.+?)\s+(\d+)\s+(\d+)(\s+(\d+\.\d|-)){3}(\s+(\d+|-)){3}$)");
  for (size_t m = 0; m < maps.size(); ++m) {
    const std::string& line = *(header + 2 + static_cast<long>(m));
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, row)) << line;
    EXPECT_EQ(std::stoul(match[1]), m + 1);
    EXPECT_EQ(match[2], maps[m].Map.Name);
    EXPECT_LE(std::stoi(match[4]), std::stoi(match[3]));  // finished <= reached
    // 3 is the number of players, from --seeds.
    EXPECT_LE(std::stoi(match[3]), 3);
  }
  // Three players spinning for a month finish the first map, and every spin
  // statistic has its line.
  EXPECT_NE((header + 2)->find(" 3        3 "), std::string::npos) << *(header + 2);
  EXPECT_TRUE((header + 2 + static_cast<long>(maps.size()))->starts_with("spins "));
  EXPECT_NE(first.out.find("per 100 spins  coins "), std::string::npos);
  EXPECT_NE(first.out.find("coins from  table "), std::string::npos);
  EXPECT_NE(first.out.find("rivals    a player-day: "), std::string::npos);

  // The CSV of the maps has the same rows.
  const auto csv = Lines(test_support::ReadFileBytes(dir / "a" / "maps.csv"));
  // One row a map is enough because the run has a single combination, greedy at bet 1.
  ASSERT_EQ(csv.size(), maps.size() + 1);
  // The first 12 characters are the policy, the bet, the map number and the opening quote; the
  // rest of the 25 is the start of the map's name.
  EXPECT_EQ(csv[1].substr(0, 25), fmt::format("greedy,1,1,\"{}\",", maps[0].Map.Name).substr(0, 25));
  EXPECT_TRUE(test_support::ReadFileBytes(dir / "a" / "days_to_finish.svg").starts_with("<svg "));
}

// Map_N.csv for every map of the settings, every price times `factor`.
void WriteMapSheets(const std::filesystem::path& dir, int factor) {
  const auto settings = Tavrix::GameSettingsInstaller::LoadFile(kSettings);
  const auto& maps = settings.MapSettings.Maps;
  for (size_t m = 0; m < maps.size(); ++m) {
    std::string csv = "id,Upgrade_prices\n";
    int id = 0;
    for (const auto& building : maps[m].Map.Buildings) {
      for (size_t u = 0; u < building.Upgrades.size(); ++u) {
        // Only the first upgrade of a building carries an id; the rows after it leave the column
        // blank and belong to the same building. With factor 2, prices of 45000, 77000 and 130000
        // on building 1 become the rows "1,90000", ",154000" and ",260000".
        csv +=
            fmt::format("{},{}\n", u == 0 ? std::to_string(++id) : std::string(), building.Upgrades[u].Price * factor);
      }
    }
    test_support::WriteFileBytes(dir / fmt::format("Map_{}.csv", m + 1), csv);
  }
}

// Plays the same 30 days with the same three seeds on each call, so two results differ only by the
// sheets given. With no directory the shipped prices are used.
sim::CombinationSummary Simulate(const std::optional<std::filesystem::path>& sheets) {
  sim::SimOptions options;
  options.days = 30;
  options.seeds = 3;
  options.sessionsPerDay = 1;
  options.sheetsDir = sheets;
  std::string error;
  const auto balance = sim::LoadBalance(options, error);
  EXPECT_TRUE(balance) << error;
  const auto run = sim::RunSimulation(options, *balance);
  return sim::Summarize(run.combinations.front(), run);
}

TEST(SimTool, DoubledPricesFromASheetDirectoryMakeEveryMapTakeLonger) {
  test_support::TempDir sheets;
  WriteMapSheets(sheets.Path(), 2);
  const auto shipped = Simulate(std::nullopt);
  const auto doubled = Simulate(sheets.Path());
  int compared = 0;
  for (size_t m = 0; m < shipped.maps.size(); ++m) {
    const auto& base = shipped.maps[m];
    const auto& dear = doubled.maps[m];
    // No day means the map was not finished at this percentile within the run. Higher prices must
    // not change that, and there is nothing further to compare.
    if (!base.day[1]) {
      EXPECT_FALSE(dear.day[1]) << "map " << m + 1 << " finished only at double the price";
      continue;
    }
    ++compared;
    // At double the price the day may be absent, which also counts as taking longer; the check on
    // the finished players below still applies then.
    if (dear.day[1]) {
      EXPECT_GT(*dear.day[1], *base.day[1]) << "map " << m + 1;
      EXPECT_GT(*dear.spins[1], *base.spins[1]) << "map " << m + 1;
    }
    EXPECT_LE(dear.finished, base.finished) << "map " << m + 1;
  }
  // Without this, a run in which no map was finished would pass the loop with nothing compared.
  EXPECT_GE(compared, 2);
  // Every source pays, and rivals break something in a month of daily starts.
  for (int source = 0; source < static_cast<int>(sim::CoinSource::Ads); ++source) {
    // The loop stops before Ads, since these options leave rewarded ads at their default, where
    // none are watched.
    EXPECT_GT(shipped.coins[source], 0) << "source " << source;
  }
  EXPECT_GT(shipped.attackPer100, 0);
  EXPECT_GT(shipped.raidPer100, 0);
  EXPECT_GT(shipped.rivalLevelsPerDay, 0);
  double shares = 0;
  for (const double share : shipped.coinPercent) shares += share;
  // The percentages are shares of one total; the tolerance only covers rounding in the sum.
  EXPECT_NEAR(shares, 100, 1e-6);
  // The tutorial's first building costs more than a new player holds, so the
  // tutorial is left undone; the players then go on without it.
  EXPECT_EQ(doubled.tutorialStuck, 3);
  EXPECT_EQ(shipped.tutorialStuck, 0);
  EXPECT_GT(doubled.spins, 0);
}

TEST(SimTool, RewardedAdsAreWatchedUpToTheDailyAllowanceWhenEnergyRunsOut) {
  sim::SimOptions options;
  options.days = 3;
  options.sessionsPerDay = 2;
  std::string error;
  const auto balance = sim::LoadBalance(options, error);
  ASSERT_TRUE(balance) << error;
  // The three games get the same policy and the same last two arguments, so only the ad options
  // set them apart.
  const auto none = sim::PlayPlayer(options, *balance, sim::Policy::Greedy, 1, 7);
  options.adsPerDay = 2;
  options.adReward = sim::AdReward::Coins;
  const auto coins = sim::PlayPlayer(options, *balance, sim::Policy::Greedy, 1, 7);
  options.adReward = sim::AdReward::Spins;
  const auto spins = sim::PlayPlayer(options, *balance, sim::Policy::Greedy, 1, 7);

  EXPECT_EQ(none.adsWatched, 0);
  // Three days with two ads a day make 6: the allowance starts afresh each day and is used up.
  EXPECT_EQ(coins.adsWatched, 6);
  EXPECT_EQ(spins.adsWatched, 6);
  // Coin ads pay the ad settings' flat amount; spin ads pay energy, which
  // buys more spins.
  EXPECT_EQ(coins.coins[static_cast<int>(sim::CoinSource::Ads)], 6 * balance->settings.AdConfig.CountCoinRewardAd);
  EXPECT_EQ(spins.coins[static_cast<int>(sim::CoinSource::Ads)], 0);
  // A lower bound: the energy from the six ads must all turn into spins on top of those of the
  // game without ads, and further spins are allowed.
  EXPECT_GE(spins.spins, none.spins + 6 * balance->settings.AdConfig.CountSpinRewardAd);
}

// Exit code 2 stands for arguments the tool cannot accept, 1 for files or directories it cannot
// use.
TEST(SimTool, BadInputGetsAMessageAndAnExitCode) {
  test_support::TempDir dir;
  // The name and header fit a Slots sheet but the row does not, so this error comes from reading
  // the sheet, after the flags have been accepted.
  test_support::WriteFileBytes(dir / "Slots.csv", "id,Type_slot\n,nothing\n");
  const struct {
    std::vector<std::string> args;
    int code;
    const char* says;
  } cases[] = {
      {{"--days", "0"}, 2, "bad value for --days: 0"},
      {{"--bet", "1,4"}, 2, "bad value for --bet: 1,4"},
      {{"--policy", "random"}, 2, "bad value for --policy"},
      {{"--seeds"}, 2, "missing value: --seeds"},
      {{"--jobs", "0"}, 2, "bad value for --jobs: 0"},
      {{"--colour", "red"}, 2, "unknown flag: --colour"},
      {{"--assets", (dir / "none").string()}, 1, "settings.json not found"},
      {{"--sheets", (dir / "none").string()}, 1, "is not a directory"},
      {{"--sheets", dir.Path().string(), "--days", "1", "--seeds", "1"}, 1, "is not a Slots sheet"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.code, c.code) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // The message belongs on the error stream alone; a script that reads the table from standard
    // output gets nothing.
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  EXPECT_EQ(RunTool({"--help"}).code, 0);
}

// The expected values follow the nearest rank: p percent of all players, rounded up, picks a place
// in the ascending list of those who finished. For 4 players p90 is 3.6, so place 4 and the value
// 8. For 10 players p50 is place 5, past the four who finished, so there is no value.
TEST(SimTool, PercentilesCountPlayersWhoNeverFinishedAsLast) {
  const std::vector<double> finished{2, 4, 6, 8};
  const struct {
    size_t players;
    double p;
    std::optional<double> expected;
  } cases[] = {
      {4, 10, 2},
      {4, 50, 4},
      {4, 90, 8},
      {4, 100, 8},
      {10, 10, 2},
      {10, 40, 8},
      {10, 50, std::nullopt},
      {0, 50, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sim::Percentile(finished, c.players, c.p), c.expected) << c.players << " players, p" << c.p;
  }
}

}  // namespace
