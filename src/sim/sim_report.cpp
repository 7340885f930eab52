/*
 * Writes the summaries out twice, as an aligned table for reading and as CSV and SVG contents, and
 * saves the latter to disk. ReportText and ReportFiles only build strings; WriteReportFiles is the
 * one that touches the disk, with the pairs ReportFiles returned. The statistics arrive ready
 * made, and the work here is choosing precision, showing missing values and counting maps and
 * sessions from 1. ReportFiles also follows each summary's medianPlayer pointer, so the player
 * records must still exist when it runs.
 */
#include "sim/sim_report.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include "sim/sim_charts.h"

namespace sim {
namespace {

// Indexed by CoinSource, so the names must keep the order of the enum. A source added without a
// name here would leave a null pointer at the end.
constexpr const char* kSourceNames[kCoinSources] = {"table", "attacks", "raids", "wheel", "ads"};

// A dash marks a percentile that too few players reached. The format arrives as a parameter, so
// fmt::runtime is needed and a wrong format throws when it is used instead of failing to compile.
std::string Cell(const std::optional<double>& value, const char* format) {
  return value ? fmt::format(fmt::runtime(format), *value) : std::string("-");
}

// Leaves the field empty instead of writing a dash, so a numeric column holds numbers or nothing.
std::string CsvCell(const std::optional<double>& value, const char* format) {
  return value ? fmt::format(fmt::runtime(format), *value) : std::string();
}

std::string Title(const CombinationSummary& s) { return fmt::format("{}, bet x{}", PolicyName(s.policy), s.bet); }

}  // namespace

std::string ReportText(const SimRun& run, const Balance& balance, const std::vector<CombinationSummary>& summaries) {
  std::string out = "Reelhaven balance simulation\n";
  out += fmt::format("settings  {}\n", balance.settingsFile.string());
  out += fmt::format("sheets    {}\n", balance.sheetsDir ? balance.sheetsDir->string() : std::string("none"));
  for (const auto& note : balance.notes) out += fmt::format("          {}\n", note);
  out += "players   " + DescribeRun(run.options) + "\n";

  for (const auto& s : summaries) {
    out += fmt::format("\n== {} ==\n", Title(s));
    // The heading and the rows below use the same widths and must be changed together. A name
    // longer than 16 characters is not cut but pushes the rest of its row to the right.
    out += fmt::format("{:<4} {:<16} {:>7} {:>8} {:>8} {:>8} {:>8} {:>9} {:>9} {:>9}\n", "map", "name", "reached",
                       "finished", "day p10", "day p50", "day p90", "spins p10", "spins p50", "spins p90");
    for (const auto& m : s.maps) {
      out += fmt::format("{:<4} {:<16} {:>7} {:>8} {:>8} {:>8} {:>8} {:>9} {:>9} {:>9}\n", m.map + 1, m.name, m.reached,
                         m.finished, Cell(m.day[0], "{:.1f}"), Cell(m.day[1], "{:.1f}"), Cell(m.day[2], "{:.1f}"),
                         Cell(m.spins[0], "{:.0f}"), Cell(m.spins[1], "{:.0f}"), Cell(m.spins[2], "{:.0f}"));
    }
    // The blocked figure is a share of the attacks, not of the spins like its neighbours.
    out += fmt::format(
        "spins     {} in all, {:.1f} a player-day\n"
        "per 100 spins  coins {:.1f}  energy {:.2f}  shields {:.2f}  attacks {:.2f} ({:.0f}% blocked)  raids {:.2f}\n",
        s.spins, s.spinsPerPlayerDay, s.coinPer100, s.energyPer100, s.shieldPer100, s.attackPer100, s.blockedPercent,
        s.raidPer100);
    out += "coins from";
    for (int c = 0; c < kCoinSources; ++c) out += fmt::format("  {} {:.1f}%", kSourceNames[c], s.coinPercent[c]);
    // The shares above are parts of this total, so they add up to 100 apart from rounding, or are
    // all 0 when no coins came in.
    out += fmt::format("  (of {} in all; {} wheel spins, {} ads)\n", s.coinsTotal, s.wheelSpins, s.adsWatched);
    out += fmt::format(
        "rivals    a player-day: {:.2f} hits on shields, {:.2f} building levels lost, {:.0f} coins to rebuild\n",
        s.rivalAbsorbedPerDay, s.rivalLevelsPerDay, s.rivalRebuildPerDay);
    if (s.tutorialStuck > 0) out += fmt::format("tutorial  left undone by {} players\n", s.tutorialStuck);
    // Summarize puts the most frequent texts first, so these are the top five.
    for (size_t i = 0; i < s.logged.size() && i < 5; ++i) {
      out += fmt::format("game log  {} x \"{}\"\n", s.logged[i].second, s.logged[i].first);
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> ReportFiles(const SimRun& run,
                                                             const std::vector<CombinationSummary>& summaries) {
  // The column names are tied to the format calls below only by their order, so a new column needs
  // both changed in the same place.
  std::string maps =
      "policy,bet,map,name,players,reached,finished,day_p10,day_p50,day_p90,spins_p10,spins_p50,spins_p90\n";
  std::string spins =
      "policy,bet,spins,spins_per_player_day,coins_per100,energy_per100,shields_per100,attacks_per100,"
      "attacks_blocked_pct,raids_per100\n";
  std::string coins = "policy,bet,source,coins,share_pct\n";
  std::string rivals =
      "policy,bet,hits_on_shields_per_player_day,levels_lost_per_player_day,rebuild_coins_per_player_day\n";
  std::string overTime = "policy,bet,seed,session,day,balance,earned,map\n";
  for (const auto& s : summaries) {
    const auto policy = PolicyName(s.policy);
    for (const auto& m : s.maps) {
      // Map names come from the settings: quote them, doubling any quote.
      std::string name;
      for (const char ch : m.name) name += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      maps += fmt::format("{},{},{},\"{}\",{},{},{},{},{},{},{},{},{}\n", policy, s.bet, m.map + 1, name, s.players,
                          m.reached, m.finished, CsvCell(m.day[0], "{:.2f}"), CsvCell(m.day[1], "{:.2f}"),
                          CsvCell(m.day[2], "{:.2f}"), CsvCell(m.spins[0], "{:.0f}"), CsvCell(m.spins[1], "{:.0f}"),
                          CsvCell(m.spins[2], "{:.0f}"));
    }
    spins += fmt::format("{},{},{},{:.2f},{:.2f},{:.3f},{:.3f},{:.3f},{:.1f},{:.3f}\n", policy, s.bet, s.spins,
                         s.spinsPerPlayerDay, s.coinPer100, s.energyPer100, s.shieldPer100, s.attackPer100,
                         s.blockedPercent, s.raidPer100);
    // Sources that paid nothing get a row too, so each combination has the same set of rows.
    for (int c = 0; c < kCoinSources; ++c) {
      coins += fmt::format("{},{},{},{},{:.2f}\n", policy, s.bet, kSourceNames[c], s.coins[c], s.coinPercent[c]);
    }
    rivals += fmt::format("{},{},{:.3f},{:.3f},{:.0f}\n", policy, s.bet, s.rivalAbsorbedPerDay, s.rivalLevelsPerDay,
                          s.rivalRebuildPerDay);
    // Only the median player's sessions are written, the same ones the coins chart draws, so this
    // table holds the figures behind that chart. A combination without players adds no rows.
    if (s.medianPlayer != nullptr) {
      const auto& samples = s.medianPlayer->samples;
      for (size_t i = 0; i < samples.size(); ++i) {
        overTime += fmt::format("{},{},{},{},{:.3f},{},{},{}\n", policy, s.bet, s.medianPlayer->seed, i + 1,
                                samples[i].day, samples[i].balance, samples[i].earned, samples[i].map + 1);
      }
    }
  }
  return {{"maps.csv", maps},
          {"spins.csv", spins},
          {"coins.csv", coins},
          {"rivals.csv", rivals},
          {"coins_over_time.csv", overTime},
          {"days_to_finish.svg", DaysToFinishChart(run, summaries)},
          {"coins_over_time.svg", CoinsOverTimeChart(run, summaries)}};
}

bool WriteReportFiles(const std::filesystem::path& dir, const std::vector<std::pair<std::string, std::string>>& files,
                      std::string& error) {
  std::error_code ec;
  // A directory that already exists is not an error, so a later run can write into the same place.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  // Files are written in the order given, and those before a failure stay on disk.
  for (const auto& [name, text] : files) {
    const auto path = dir / name;
    // Binary mode keeps "\n" as one byte on every platform, and trunc replaces the file of an
    // earlier run.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check because buffered text may reach the disk only now, so a full disk
    // can show up this late. A file that could not be opened fails the same test.
    out.close();
    if (!out) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace sim
