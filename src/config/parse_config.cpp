/*
 * Parse drives the work in passes over the text: it measures the widest line, reads the header
 * names and checks them, picks the columns to keep, and hands these to Group, which builds the
 * records. Names travel as views into the text or into a deque that Parse owns, so both must
 * outlive the grouping, while values are copied into the records. A refusal logs one error and
 * returns nothing. HeaderNamesAny stands apart and looks at the first line alone.
 */
#include "config/parse_config.h"

#include "config/csv_reader.h"
#include "engine/base/log.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>

namespace Tavrix::Config {
namespace {

// A doubled quote is how CSV writes one quote inside a quoted cell; a name without it can stay a
// view into the text.
constexpr std::string_view kPair = "\"\"";

size_t CellCount(std::string_view line) {
  size_t count = 0;
  CSVReader::ForEachCell(line, [&](size_t, std::string_view, bool) { ++count; });
  return count;
}

// The header's names, unquoted; `owned` keeps the names that had "" pairs.
std::vector<std::string_view> HeaderNames(std::string_view header, std::deque<std::string>& owned) {
  std::vector<std::string_view> names;
  names.reserve(CellCount(header));
  CSVReader::ForEachCell(header, [&](size_t, std::string_view text, bool quoted) {
    if (text.find(kPair) == std::string_view::npos) {
      names.push_back(text);
    } else {
      // A deque keeps its elements in place when it grows at the end, so earlier views stay valid;
      // a vector would move its strings and could leave them dangling.
      names.push_back(owned.emplace_back(CSVReader::UnquotedCell(text, quoted)));
    }
  });
  return names;
}

// The first column (in column order) whose name an earlier column already
// has, or npos. Sorting indices keeps the extra memory to four bytes a name.
size_t FirstRepeat(const std::vector<std::string_view>& names) {
  std::vector<uint32_t> order(names.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  // Ties are broken by index, so equal names stand in column order. Names b, a, b, a sort to 1, 3,
  // 0, 2; the runs repeat at 3 and 2, and the smaller, 2, is returned. Two empty names count as a
  // repeat as well.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const int by_name = names[a].compare(names[b]);
    return by_name != 0 ? by_name < 0 : a < b;
  });
  size_t first = std::string_view::npos;
  for (size_t i = 1; i < order.size(); ++i) {
    // Within a run of one name the indices rise, so the second of the run
    // is where that name repeats first.
    if (names[order[i]] == names[order[i - 1]] && (i < 2 || names[order[i - 2]] != names[order[i]])) {
      first = std::min<size_t>(first, order[i]);
    }
  }
  return first;
}

struct Kept {
  size_t column;
  std::string_view name;
};

std::optional<std::vector<CsvRecord>> Group(std::string_view csvText, std::vector<Kept> kept) {
  // The walks below advance through `kept` and the cells side by side, which needs ascending
  // columns.
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.column < b.column; });
  std::vector<CsvRecord> records;
  size_t cells = 0;
  bool too_many = false;
  // Called before the texts are stored, so the limit bounds memory; exactly kMaxSheetCells still
  // passes.
  const auto count = [&](size_t added) {
    cells += added;
    too_many = too_many || cells > kMaxSheetCells;
  };
  // A line before the first record whose cells are all empty; values on it
  // or any record after it mean the sheet is not laid out as records.
  size_t blank_lead = 0;
  bool unreadable = false;
  CSVReader::ForEachLine(csvText, [&](size_t r, std::string_view line) {
    // The callback cannot stop the walk, so after a failure the remaining lines are skipped here.
    if (r == 0 || unreadable || too_many) return;
    bool starts = false;
    bool has_values = false;
    CSVReader::ForEachCell(line, [&](size_t c, std::string_view text, bool quoted) {
      const bool empty = CSVReader::UnquotesEmpty(text, quoted);
      if (c == 0) starts = !empty;
      has_values = has_values || !empty;
    });
    if (records.empty() && (!starts || blank_lead != 0)) {
      if (!has_values) {
        if (blank_lead == 0) blank_lead = r;
        return;
      }
      engine::log::Error("Config sheet unreadable: line {0} has an empty first cell before any record",
                         (blank_lead != 0 ? blank_lead : r) + 1);
      unreadable = true;
      return;
    }
    if (starts) {
      CsvRecord& record = records.emplace_back();
      // Empty cells count too, and a record costs at least one even when no column is kept, which
      // bounds the number of records.
      count(std::max<size_t>(kept.size(), 1));
      if (too_many) return;
      size_t next = 0;
      CSVReader::ForEachCell(line, [&](size_t c, std::string_view text, bool quoted) {
        while (next < kept.size() && kept[next].column < c) {
          record[std::string(kept[next++].name)].emplace_back();
        }
        if (next < kept.size() && kept[next].column == c) {
          record[std::string(kept[next++].name)].emplace_back(CSVReader::UnquotedCell(text, quoted));
        }
      });
      // Fills the kept columns that a short line does not reach: with columns 0 and 3 kept and two
      // cells, column 3 gets an empty text here.
      for (; next < kept.size(); ++next) record[std::string(kept[next].name)].emplace_back();
      return;
    }
    // A record exists by now, since a line that starts none returns above while the list is empty.
    CsvRecord& record = records.back();
    size_t next = 0;
    CSVReader::ForEachCell(line, [&](size_t c, std::string_view text, bool quoted) {
      while (next < kept.size() && kept[next].column < c) ++next;
      if (next < kept.size() && kept[next].column == c && !CSVReader::UnquotesEmpty(text, quoted) && !too_many) {
        count(1);
        // The lookup needs no check because the line that opened the record made an entry for each
        // kept column.
        if (!too_many) record.find(kept[next].name)->second.emplace_back(CSVReader::UnquotedCell(text, quoted));
      }
    });
  });
  if (unreadable) return std::nullopt;
  if (too_many) {
    engine::log::Error("Config sheet unreadable: more than {0} values in the columns read", kMaxSheetCells);
    return std::nullopt;
  }
  return records;
}

// `keep` null keeps every column.
std::optional<std::vector<CsvRecord>> Parse(std::string_view csvText, const std::span<const std::string_view>* keep) {
  size_t width = 0;
  CSVReader::ForEachLine(csvText, [&](size_t, std::string_view line) { width = std::max(width, CellCount(line)); });

  std::deque<std::string> owned;
  const std::vector<std::string_view> names = HeaderNames(CSVReader::FirstLine(csvText), owned);
  if (const size_t repeat = FirstRepeat(names); repeat != std::string_view::npos) {
    engine::log::Error("Config sheet unreadable: header repeats column '{0}'", names[repeat]);
    return std::nullopt;
  }
  // A header of 3 cells over a row of 5 is refused, naming column 4 of 5.
  if (names.size() < width) {
    engine::log::Error("Config sheet unreadable: header has no name for column {0} of {1}", names.size() + 1, width);
    return std::nullopt;
  }

  std::vector<Kept> kept;
  for (size_t c = 0; c < names.size(); ++c) {
    // A requested column that the header lacks is no error here; the records simply have no such
    // key.
    if (keep == nullptr || std::find(keep->begin(), keep->end(), names[c]) != keep->end()) {
      kept.push_back({c, names[c]});
    }
  }
  return Group(csvText, std::move(kept));
}

}  // namespace

std::optional<std::vector<CsvRecord>> parseConfig(std::string_view csvText) { return Parse(csvText, nullptr); }

std::optional<std::vector<CsvRecord>> parseConfig(std::string_view csvText, std::span<const std::string_view> columns) {
  return Parse(csvText, &columns);
}

// Unescapes names as HeaderNames does, so both compare the same text. An empty `columns` gives
// false.
bool HeaderNamesAny(std::string_view csvText, std::span<const std::string_view> columns) {
  bool found = false;
  CSVReader::ForEachCell(CSVReader::FirstLine(csvText), [&](size_t, std::string_view text, bool quoted) {
    if (found) return;
    const std::string unquoted =
        text.find(kPair) == std::string_view::npos ? std::string(text) : CSVReader::UnquotedCell(text, quoted);
    found = std::find(columns.begin(), columns.end(), unquoted) != columns.end();
  });
  return found;
}

}  // namespace Tavrix::Config
