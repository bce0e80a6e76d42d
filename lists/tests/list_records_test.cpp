/*
 * Runs the list coder over fixture files and lists made in memory, with sinks that ask for every
 * record, and checks that what the sinks are handed agrees with the text written. The first test
 * parses the coded text again with the CSV reader and joins both sides by line number. It also
 * repeats each run without cells and with the coder's plain_lines switch on and off, expecting the
 * same bytes. The other tests pin the format, separator, encoding, header line and column places
 * reported, and which cells are marked as cut.
 */
#include "zelvo/lists/list_records.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zelvo/lists/channel_list.hpp"
#include "zelvo/lists/csv_reader.hpp"
#include "zelvo/text/text_encoding.hpp"

namespace {

using zelvo::lists::ListEncoding;
using zelvo::lists::ListFormat;
using zelvo::lists::ListFound;
using zelvo::lists::ListRecord;
using zelvo::lists::ListSink;
using zelvo::lists::RowProblem;

// Every record, kept as the page keeps it: its cells as written.
struct Kept {
  ListRecord::Kind kind;
  std::uint64_t line;
  std::vector<std::string> written;
  std::vector<std::uint64_t> problem_lines;
};

// Copies what it is handed, so that a test can compare once the coder has finished. It also checks
// the order of calls: the list is found once, and before the first record.
class RecordKeeper final : public ListSink {
 public:
  explicit RecordKeeper(bool cells) : cells_(cells) {}
  Needs needs() const override { return {.every_record = true, .cells = cells_}; }
  void found(const ListFound& list) override {
    EXPECT_FALSE(found_list) << "found twice";
    found_list = list;
  }
  void record(const ListRecord& record) override {
    EXPECT_TRUE(found_list) << "a record before the list was found";
    Kept& kept = records.emplace_back(Kept{record.kind, record.line, {}, {}});
    for (const std::string_view cell : zelvo::lists::cells_as_written(record)) kept.written.emplace_back(cell);
    for (const RowProblem& problem : record.problems) {
      kept.problem_lines.push_back(problem.line);
      problems.push_back(problem);
    }
  }
  std::optional<ListFound> found_list;
  std::vector<Kept> records;
  std::vector<RowProblem> problems;

 private:
  bool cells_;
};

struct Coded {
  std::string out;
  zelvo::lists::ListResult result;
};

// Codes a list held in memory and returns the text written together with the coder's result.
// plain_lines goes straight to the coder; the tests run both values and expect the same output.
Coded code(const std::string& list, ListSink& sink, bool plain_lines = true) {
  zelvo::text::TextInput in(list);
  zelvo::text::TextOutput out;
  Coded coded;
  {
    // The block ends the writer before out.text is moved from, so anything written as late as its
    // destruction is still in the result.
    zelvo::text::Writer writer(out);
    coded.result = zelvo::lists::code_channel_list(in, writer, sink, plain_lines);
  }
  coded.out = std::move(out.text);
  return coded;
}

// The coded list read again, by the separator the coder found: each
// record's cells by its line, from the header on, blank lines left out.
std::map<std::uint64_t, std::vector<std::string>> read_again(const std::string& coded, const ListFound& found) {
  zelvo::text::TextInput bytes(coded);
  zelvo::text::MarkedInput marked(bytes);
  // With a UTF-16 order the CSV reader gets its input through the UTF-16 input, otherwise straight
  // from the marked one. The optional is declared at function level because in may point into it
  // until the last record is read.
  const std::optional<zelvo::text::Utf16Order> order = marked.utf16_order();
  std::optional<zelvo::text::Utf16Input> wide;
  zelvo::text::Input* in = &marked;
  if (order) in = &wide.emplace(marked, *order);
  zelvo::lists::CsvReader reader(*in, found.separator);
  zelvo::text::TextOutput discarded;
  zelvo::text::Writer raw(discarded);
  std::vector<std::string> cells;
  zelvo::lists::CopyingSink sink(raw, [&](const zelvo::lists::CsvField& field) { cells.emplace_back(field.value); });
  std::map<std::uint64_t, std::vector<std::string>> records;
  zelvo::lists::CsvRecord record;
  while (reader.next(raw, sink, record)) {
    if (record.kind != zelvo::lists::CsvRecord::Kind::blank && record.line >= found.header_line)
      records[record.line] = cells;
    // Cleared for skipped records too, or their cells would run into those of the next record.
    cells.clear();
  }
  return records;
}

// Binary mode keeps carriage returns and UTF-16 bytes as they are on platforms that translate line
// ends.
std::string file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An ASCII text as UTF-16, with its byte-order mark.
std::string utf16(std::string_view text, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  // The braces make a string of two characters; parentheses would take the first as a count. The
  // letter A becomes 41 00 in little-endian order and 00 41 in big-endian.
  for (const char c : text) out += little ? std::string{c, '\0'} : std::string{'\0', c};
  return out;
}

// Every list of the fixtures, and a few made here.
std::vector<std::pair<std::string, std::string>> lists() {
  std::vector<std::pair<std::string, std::string>> all;
  for (const auto& entry : std::filesystem::directory_iterator(ZELVO_LIST_FIXTURES))
    all.emplace_back(entry.path().filename().string(), file(entry.path()));
  all.emplace_back("short and long rows", "name,rx,tx\nA,430000\nB,430000,430025,x,y\n#C,430000,430025\n# note\n");
  all.emplace_back("coded before, codes first", "tx_code,rx_code,rx,tx\n,,430000,430025\nold,old,430000\n");
  all.emplace_back("header on a \"#\" line", "#,rx,tx\n1,430000,430025\n");
  all.emplace_back("open quote", "rx,tx\n430000,430025\n430000,\"43\n");
  all.emplace_back("UTF-16, tabs", utf16("rx\ttx\r\n430000\t\r\n#\t430025\t\t\r\n", true));
  // Five lists are made above, so this needs at least five fixture files; a nearly empty directory
  // cannot pass unnoticed.
  EXPECT_GE(all.size(), 10U);
  return all;
}

// The records describe the list as it is written: read again, each row
// and the header has the cells the coder said it wrote, and asking for
// records or cells changes nothing written or found.
TEST(ListRecords, AreTheListAsWritten) {
  for (const auto& [name, list] : lists()) {
    SCOPED_TRACE(name);
    zelvo::lists::ProblemList problems;
    const Coded plain = code(list, problems);
    RecordKeeper keeper(true);
    const Coded by_record = code(list, keeper);
    EXPECT_EQ(by_record.out, plain.out);
    EXPECT_EQ(by_record.result.every_row_coded, plain.result.every_row_coded);
    EXPECT_EQ(by_record.result.header.has_value(), plain.result.header.has_value());
    ASSERT_EQ(keeper.problems.size(), problems.problems.size());
    for (std::size_t i = 0; i < problems.problems.size(); ++i) {
      EXPECT_EQ(keeper.problems[i].line, problems.problems[i].line);
      EXPECT_EQ(keeper.problems[i].kind, problems.problems[i].kind);
    }
    // With a header entry in the result, the sink must have been told of neither list nor record,
    // and there is nothing more to compare.
    if (plain.result.header) {
      EXPECT_FALSE(keeper.found_list);
      EXPECT_TRUE(keeper.records.empty());
      continue;
    }
    ASSERT_TRUE(keeper.found_list);
    const auto again = read_again(plain.out, *keeper.found_list);
    std::size_t compared = 0;
    for (const Kept& kept : keeper.records) {
      SCOPED_TRACE(kept.line);
      EXPECT_TRUE(std::ranges::all_of(kept.problem_lines, [&](std::uint64_t l) { return l == kept.line; }));
      const auto read = again.find(kept.line);
      ASSERT_NE(read, again.end());
      // A note needs only to stand at its line in the coded list; its cells are not compared with
      // those read again.
      if (kept.kind == ListRecord::Kind::note) continue;
      EXPECT_EQ(kept.written, read->second);
      ++compared;
    }
    EXPECT_EQ(keeper.records.front().kind, ListRecord::Kind::header);
    EXPECT_EQ(keeper.records.front().line, keeper.found_list->header_line);
    // Every row read again is one the coder handed on.
    EXPECT_EQ(again.size(), keeper.records.size()) << compared;

    // Cells or not, every record comes by the fast way and the slow alike.
    RecordKeeper lines(false), fields(false);
    // Neither of these keepers asks for cells. The first run has plain_lines on and the second
    // off, and both must match the keeper that did ask, record by record.
    EXPECT_EQ(code(list, lines, true).out, plain.out);
    EXPECT_EQ(code(list, fields, false).out, plain.out);
    ASSERT_EQ(lines.records.size(), keeper.records.size());
    ASSERT_EQ(fields.records.size(), keeper.records.size());
    for (std::size_t i = 0; i < keeper.records.size(); ++i) {
      EXPECT_EQ(lines.records[i].line, keeper.records[i].line);
      EXPECT_EQ(fields.records[i].line, keeper.records[i].line);
      EXPECT_EQ(lines.records[i].problem_lines, keeper.records[i].problem_lines);
    }
  }
}

// What the coder says it found, for each way of saving a list.
TEST(ListRecords, SayWhatWasFound) {
  struct Case {
    std::string list;
    // What the coder should find.
    ListFormat format;
    char separator;
    ListEncoding encoding;
    std::uint64_t header_line;
  };
  const Case cases[] = {
      {"rx,tx\n430000,430025\n", ListFormat::receive_transmit, ',', ListEncoding::utf8, 1},
      {"# kept\n\nrx;tx\n430000;430025\n", ListFormat::receive_transmit, ';', ListEncoding::utf8, 3},
      {utf16("rx\ttx\r\n430000\t430025\r\n", true), ListFormat::receive_transmit, '\t', ListEncoding::utf16_little, 1},
      {utf16("Location,Name,Frequency,Duplex,Offset\n1,A,430.000000,,0.000000\n", false), ListFormat::chirp, ',', ListEncoding::utf16_big, 1},
      {"Receive Frequency;Transmit Frequency\n430,000;430,025\n", ListFormat::receive_transmit, ';', ListEncoding::utf8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    RecordKeeper keeper(true);
    code(c.list, keeper);
    ASSERT_TRUE(keeper.found_list);
    EXPECT_EQ(keeper.found_list->format, c.format);
    EXPECT_EQ(keeper.found_list->separator, c.separator);
    EXPECT_EQ(keeper.found_list->encoding, c.encoding);
    EXPECT_EQ(keeper.found_list->header_line, c.header_line);
  }
}

// The columns read and the channel's, as the header names them, at their
// places in the list as written.
TEST(ListRecords, SayWhichColumnsAreRead) {
  using Columns = std::array<std::optional<std::size_t>, zelvo::lists::role_count>;
  // Places count from 0, and an empty optional is a role the header does not name. In the last
  // list the two code columns count as well, so Channel Name is at 3, rx at 4 and tx at 5.
  struct Case {
    std::string list;
    Columns columns;
    std::optional<std::size_t> channel;
  };
  // The second list has no rows, so a header alone must be enough for the list to be found.
  const Case cases[] = {
      {"rx,tx\n430000,430025\n", {0, 1, {}, {}}, {}},
      {"Name,Note,rx,tx\n", {2, 3, {}, {}}, 0},
      {"Location,Name,Frequency,Duplex,Offset\n1,A,430.000000,,0.000000\n", {2, {}, 3, 4}, 0},
      {"comment,tx_code,rx_code,Channel Name,rx,tx\nA,x,y,B,430000,430025\n", {4, 5, {}, {}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    RecordKeeper keeper(false);
    code(c.list, keeper);
    ASSERT_TRUE(keeper.found_list);
    EXPECT_EQ(keeper.found_list->columns, c.columns);
    EXPECT_EQ(keeper.found_list->channel, c.channel);
  }
}

}  // namespace

// Each row's cells say which were cut at the reader's limit: those longer
// than it, quoted or not, and no other; the list is written whole.
TEST(ListRecords, SayWhichCellsWereCut) {
  constexpr std::size_t limit = zelvo::lists::CsvReader::field_limit;
  // Cell lengths of each row's first and fourth cells.
  const std::vector<std::pair<std::size_t, std::size_t>> rows = {
      {1, 0}, {limit - 1, limit}, {limit, limit + 1}, {limit + 1, 3 * limit}, {2 * limit, 5}};
  std::string list = "name,rx,tx,note\n";
  for (const auto& [first, fourth] : rows) {
    // The first cell is bare and the fourth quoted. The quotes do not count towards the length, so
    // a quoted cell of exactly limit letters is still whole.
    list += std::string(first, 'a') + ",430000,430025,\"" + std::string(fourth, 'b') + "\"\n";
  }
  struct Cuts final : public ListSink {
    Needs needs() const override { return {.every_record = true, .cells = true}; }
    void record(const ListRecord& record) override {
      // The header comes without marks; any other record has one mark for each cell.
      EXPECT_EQ(record.cut.size(), record.kind == ListRecord::Kind::header ? 0 : record.cells.size());
      if (record.kind == ListRecord::Kind::row) seen.emplace_back(record.cut.begin(), record.cut.end());
    }
    std::vector<std::vector<unsigned char>> seen;
  } cuts;
  zelvo::lists::ProblemList problems;
  EXPECT_EQ(code(list, cuts).out, code(list, problems).out);
  ASSERT_EQ(cuts.seen.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A cell exactly limit long is whole, hence > and not >=: the row with limit and limit + 1
    // letters gives 0, 0, 0, 1. The two frequency cells are short and stay 0.
    const std::vector<unsigned char> expected = {rows[i].first > limit, 0, 0, rows[i].second > limit};
    EXPECT_EQ(cuts.seen[i], expected) << "row " << i;
  }
}
