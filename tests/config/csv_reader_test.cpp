// Cutting sheet texts into cells and grouping them into records: one table of
// texts with the cells, records and error lines each must give. Cells read as
// spreadsheets write them: quoted cells hold commas, line breaks and doubled
// quotes (one quote each), and CRLF line ends add no cell.

#include "config/csv_reader.h"
#include "config/parse_config.h"
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Tavrix::Config {
namespace {

using Lines = std::vector<std::vector<std::string>>;
using Records = std::vector<CsvRecord>;

// One text with what both stages must make of it: SplitCsvGrid's cells and parseConfig's records.
// Keeping them together shows which stage a wrong result comes from.
struct SheetCase {
  const char* name;
  std::string text;
  Lines grid;                      // every line's cells after the "" removal
  std::optional<Records> records;  // nothing: unreadable as records
  const char* error = "";          // part of the one error line when unreadable
};

// A cell its line is too short to have, as opposed to one that is there and empty. Under the
// header h1,h2 the line "a," gives Missing() for h2, while "a,," gives "".
CsvCell Missing() { return std::nullopt; }

// A non-empty first cell starts a record, and that line gives each column a value, missing or not.
// Lines with an empty first cell continue the record and add only non-empty cells: "1,x," followed
// by ",,y" makes column b {Missing(), "y"}. A blank line is therefore harmless inside a record,
// but an error before the first one. An error makes the whole text unreadable, and no partial
// records are returned.
const std::vector<SheetCase>& Cases() {
  // A comma ends a cell and opens none, so one trailing comma adds nothing and two add one empty
  // cell. A quote opens a quoted cell only at the start of a cell; in x"y it is a plain character.
  // Without a proper closing quote, the last doubled pair closes the cell: "a""b gives a and then
  // "b.
  static const std::vector<SheetCase> cases = {
      {"plain cells",
       "h1,h2,h3\na,b,c",
       {{"h1", "h2", "h3"}, {"a", "b", "c"}},
       Records{{{"h1", {"a"}}, {"h2", {"b"}}, {"h3", {"c"}}}}},
      {"empty cell between",
       "h1,h2,h3\na,,c",
       {{"h1", "h2", "h3"}, {"a", "", "c"}},
       Records{{{"h1", {"a"}}, {"h2", {""}}, {"h3", {"c"}}}}},
      {"leading empty cell is a continuation",
       "h1,h2\nx,y\n,a",
       {{"h1", "h2"}, {"x", "y"}, {"", "a"}},
       Records{{{"h1", {"x"}}, {"h2", {"y", "a"}}}}},
      {"single trailing comma adds no cell",
       "h1,h2\na,",
       {{"h1", "h2"}, {"a"}},
       Records{{{"h1", {"a"}}, {"h2", {Missing()}}}}},
      {"two trailing commas add one empty cell",
       "h1,h2\na,,",
       {{"h1", "h2"}, {"a", ""}},
       Records{{{"h1", {"a"}}, {"h2", {""}}}}},
      {"quoted cell holds commas",
       "h1,h2\n\"x,y\",\"z\"",
       {{"h1", "h2"}, {"x,y", "z"}},
       Records{{{"h1", {"x,y"}}, {"h2", {"z"}}}}},
      {"empty quoted cell becomes empty",
       "h1,h2\na,\"\"",
       {{"h1", "h2"}, {"a", ""}},
       Records{{{"h1", {"a"}}, {"h2", {""}}}}},
      {"doubled quotes in a quoted cell are one quote each",
       "h\n\"say \"\"hi\"\" now\"",
       {{"h"}, {"say \"hi\" now"}},
       Records{{{"h", {"say \"hi\" now"}}}}},
      {"doubled quotes in a plain cell vanish", "h\nab\"\"c", {{"h"}, {"abc"}}, Records{{{"h", {"abc"}}}}},
      {"three quotes leave one", "h\n\"\"\"", {{"h"}, {"\""}}, Records{{{"h", {"\""}}}}},
      {"unclosed quote closes at the last pair",
       "h1,h2\n\"a\"\"b",
       {{"h1", "h2"}, {"a", "\"b"}},
       Records{{{"h1", {"a"}}, {"h2", {"\"b"}}}}},
      {"text after a closing quote is a new cell",
       "h1,h2,h3\n\"a\"b,c",
       {{"h1", "h2", "h3"}, {"a", "b", "c"}},
       Records{{{"h1", {"a"}}, {"h2", {"b"}}, {"h3", {"c"}}}}},
      {"quotes inside a plain cell are characters",
       "h1,h2\nx\"y,z",
       {{"h1", "h2"}, {"x\"y", "z"}},
       Records{{{"h1", {"x\"y"}}, {"h2", {"z"}}}}},
      {"quoted cell spans lines",
       "h1\n\"a\nb\"",
       {{"h1"}, {"a\nb"}},
       Records{{{"h1", {"a\nb"}}}}},
      {"a notes cell with a line break keeps the values after it",
       "id,Notes,Upgrade_prices\n1,\"cheap start\nthen, \"\"steep\"\"\",50\n,,75",
       {{"id", "Notes", "Upgrade_prices"}, {"1", "cheap start\nthen, \"steep\"", "50"}, {"", "", "75"}},
       Records{{{"id", {"1"}}, {"Notes", {"cheap start\nthen, \"steep\""}}, {"Upgrade_prices", {"50", "75"}}}}},
      {"a stray quote with no closing one stays on its line",
       "h1,h2\n\"a,b\n1,2",
       {{"h1", "h2"}, {"\"a", "b"}, {"1", "2"}},
       Records{{{"h1", {"\"a"}}, {"h2", {"b"}}}, {{"h1", {"1"}}, {"h2", {"2"}}}}},
      {"CRLF line ends add no cell",
       "id,v\r\n1,2\r\n,\"3\r\n4\"\r\n",
       {{"id", "v"}, {"1", "2"}, {"", "3\r\n4"}, {}},
       Records{{{"id", {"1"}}, {"v", {"2", "3\r\n4"}}}}},
      {"a lone CR still ends a cell",
       "h1,h2,h3\na\rb",
       {{"h1", "h2", "h3"}, {"a", "", "b"}},
       Records{{{"h1", {"a"}}, {"h2", {""}}, {"h3", {"b"}}}}},
      {"final LF gives an empty last line that changes nothing",
       "id,v\n1,2\n",
       {{"id", "v"}, {"1", "2"}, {}},
       Records{{{"id", {"1"}}, {"v", {"2"}}}}},
      {"empty lines inside a record change nothing",
       "id,v\n1,2\n\n,3",
       {{"id", "v"}, {"1", "2"}, {}, {"", "3"}},
       Records{{{"id", {"1"}}, {"v", {"2", "3"}}}}},
      {"continuation cells append only when non-empty",
       "id,a,b\n1,x,\n,,y\n2,,z",
       {{"id", "a", "b"}, {"1", "x"}, {"", "", "y"}, {"2", "", "z"}},
       Records{{{"id", {"1"}}, {"a", {"x"}}, {"b", {Missing(), "y"}}}, {{"id", {"2"}}, {"a", {""}}, {"b", {"z"}}}}},
      {"first column starts records whatever its name",
       "n,v\nfoo,1\n,2\nbar,3",
       {{"n", "v"}, {"foo", "1"}, {"", "2"}, {"bar", "3"}},
       Records{{{"n", {"foo"}}, {"v", {"1", "2"}}}, {{"n", {"bar"}}, {"v", {"3"}}}}},
      {"column names are case-sensitive",
       "id,Id\n1,2",
       {{"id", "Id"}, {"1", "2"}},
       Records{{{"id", {"1"}}, {"Id", {"2"}}}}},
      {"empty text", "", {{}}, Records{}},
      {"header only", "id,v\n", {{"id", "v"}, {}}, Records{}},
      {"repeated column name",
       "id,v,v\n1,2,3",
       {{"id", "v", "v"}, {"1", "2", "3"}},
       std::nullopt,
       "header repeats column 'v'"},
      {"header shorter than a data line",
       "id,v\n1,2,3",
       {{"id", "v"}, {"1", "2", "3"}},
       std::nullopt,
       "header has no name for column 3 of 3"},
      {"first data line without a record start",
       "id,v\n,2\n1,3",
       {{"id", "v"}, {"", "2"}, {"1", "3"}},
       std::nullopt,
       "line 2 has an empty first cell before any record"},
      {"blank line before the first record",
       "id,v\n\n1,3",
       {{"id", "v"}, {}, {"1", "3"}},
       std::nullopt,
       "line 2 has an empty first cell before any record"},
  };
  return cases;
}

// Takes the lines at their own lengths, without filling them up to the grid's width, so a missing
// cell at a line's end stays visible in the comparison.
Lines GridLines(const CsvGrid& grid) {
  Lines lines;
  for (size_t r = 0; r < grid.Height(); ++r) lines.push_back(grid.Line(r));
  return lines;
}

TEST(CsvSheet, TextsGiveTheirCellsAndRecords) {
  for (const SheetCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const CsvGrid grid = CSVReader::SplitCsvGrid(c.text);
    EXPECT_EQ(GridLines(grid), c.grid);
    // The width is that of the longest line. The empty text still has one line, without cells, so
    // its width is 0.
    size_t width = 0;
    for (const auto& line : c.grid) width = std::max(width, line.size());
    EXPECT_EQ(grid.Width(), width);

    // Started after the grid is made, so the entries counted below come from parseConfig alone.
    engine::log::Capture capture;
    const auto records = parseConfig(c.text);
    // Both sides are optionals: a sheet with just a header must give an empty list of records,
    // which is not equal to an unreadable one.
    EXPECT_EQ(records, c.records);
    if (c.records) {
      EXPECT_TRUE(capture.Entries().empty());
    } else {
      // Stops the test here when nothing was logged, since the next checks read the first entry.
      ASSERT_EQ(capture.Entries().size(), 1u);
      EXPECT_EQ(capture.Entries()[0].level, engine::log::Level::Error);
      EXPECT_NE(capture.Entries()[0].text.find(c.error), std::string::npos) << capture.Entries()[0].text;
    }
  }
}

TEST(CsvSheet, RecordsKeepOnlyTheNamedColumns) {
  engine::log::Capture capture;
  // A wanted column that the sheet does not have is left out of the records without an error.
  // Finding out that it is absent is up to the caller.
  const std::vector<std::string_view> columns = {"id", "Reward", "Absent"};
  // Columns are matched after the quotes are cleaned up: Re""ward in the header is found as
  // Reward. The line "2,q" ends before that column, so its record holds a missing value there, not
  // an empty one.
  const auto records = parseConfig(
      "id,Junk,Re\"\"ward,\"Other\"\n"
      "1,x,5,y\n"
      ",z,6,w\n"
      "2,q\n",
      columns);
  const Records expected = {
      {{"id", {CsvCell("1")}}, {"Reward", {CsvCell("5"), CsvCell("6")}}},
      {{"id", {CsvCell("2")}}, {"Reward", {Missing()}}},
  };
  EXPECT_EQ(records, expected);
  EXPECT_TRUE(capture.Entries().empty());
}

// What a sheet keeps is bounded whatever its shape: texts copied into records
// never pass kMaxSheetCells, so a wide sheet read for all its columns is
// refused rather than copied column by line.
TEST(CsvSheet, KeptTextsAreBounded) {
  // A small text that would grow large: 400 columns and 1000 lines holding just an id. Missing
  // cells count as values too, so 164 records already make 65600, past the limit of 65536.
  std::string wide = "id";
  for (int c = 1; c < 400; ++c) wide += ",c" + std::to_string(c);
  wide += "\n";
  for (int r = 1; r <= 1000; ++r) wide += std::to_string(r) + "\n";

  engine::log::Capture capture;
  EXPECT_EQ(parseConfig(wide), std::nullopt);
  EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "more than 65536 values in the columns read"));

  // The limit applies to the columns asked for, not to the sheet's size: the same text read for id
  // alone keeps 1000 values.
  const std::vector<std::string_view> id = {"id"};
  const auto records = parseConfig(wide, id);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 1000u);
  for (const CsvRecord& record : *records) EXPECT_EQ(record.size(), 1u);

  // Continuation values count too.
  std::string tall = "id,v\n1,0\n";
  // The first record holds 2 values, and each of these lines adds one more to v, so a single
  // record passes the limit at the very end.
  for (size_t r = 0; r < kMaxSheetCells; ++r) tall += ",7\n";
  // Without clearing, the wide sheet's refusal would still be in the capture and the count below
  // would be 2.
  capture.Clear();
  EXPECT_EQ(parseConfig(tall), std::nullopt);
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "more than 65536 values"), 1u);
}

// Splitting a line takes off the quotes around a cell but leaves doubled ones inside it;
// SplitCsvGrid reduces those. Code that calls SplitCsvLine directly gets them unreduced.
TEST(CsvSheet, LinesKeepDoubledQuotesUntilTheGrid) {
  // A quoted empty cell stays two quote characters at this stage, and the grid turns it into an
  // empty text.
  EXPECT_EQ(CSVReader::SplitCsvLine("\"\""), std::vector<std::string>{"\"\""});
  EXPECT_EQ(CSVReader::SplitCsvLine("\"say \"\"hi\"\"\",x"), (std::vector<std::string>{"say \"\"hi\"\"", "x"}));
  EXPECT_EQ(CSVReader::SplitCsvLine(""), std::vector<std::string>{});
  EXPECT_EQ(CSVReader::SplitCsvLine(",,"), (std::vector<std::string>{"", ""}));
  // A carriage return ends a cell here and leaves an empty one after it. The grid gives no such
  // cell for CRLF line ends, so they are not this method's concern.
  EXPECT_EQ(CSVReader::SplitCsvLine("a\r"), (std::vector<std::string>{"a", ""}));
}

// Cell() takes the column first and then the line, both from 0. It answers nothing, rather than an
// empty text, for a place its line does not reach.
TEST(CsvSheet, MissingCellsDifferFromEmptyOnes) {
  const CsvGrid grid = CSVReader::SplitCsvGrid("a,b\n,,\nc");
  EXPECT_EQ(grid.Cell(1, 1), std::optional<std::string_view>(""));
  EXPECT_EQ(grid.Cell(1, 2), std::nullopt);
  EXPECT_EQ(grid.Cell(0, 3), std::nullopt);
  EXPECT_EQ(grid.Cell(2, 0), std::nullopt);
}

TEST(CsvSheet, DebugOutputShowsSizeAndCells) {
  engine::log::Capture capture;
  CSVReader::DebugOutputGrid(CSVReader::SplitCsvGrid("id,v\n1"));
  std::vector<std::string> texts;
  for (const auto& entry : capture.Entries()) texts.push_back(entry.text);
  // Compares the complete list, so an extra line or a changed order fails as well as a changed
  // text.
  EXPECT_EQ(texts, (std::vector<std::string>{"CSV grid 2 x 2", "0: 'id' | 'v'", "1: '1' | <none>"}));
}

}  // namespace
}  // namespace Tavrix::Config
