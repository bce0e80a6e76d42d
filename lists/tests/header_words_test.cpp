#include "header_words.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "zelvo/lists/header_scan.hpp"
#include "zelvo/lists/vocabulary.hpp"

namespace {

using zelvo::lists::column_meaning;
using zelvo::lists::ColumnMeaning;
using zelvo::lists::ColumnRole;
using zelvo::lists::Duplex;
using zelvo::lists::HeaderProblem;
using zelvo::lists::ListFormat;
using zelvo::lists::ListShape;
using zelvo::lists::Role;
using zelvo::lists::Unit;

// Header cells as the exports and people write them, to what they name.
TEST(HeaderWords, CellsReadByTheirWords) {
  const struct {
    std::string_view cell;
    std::optional<ColumnRole> role;
    Unit unit = Unit::mhz;
    bool entries = false;
  } cases[] = {
      {"rx", ColumnRole::receive, Unit::khz, true},
      {" TX ", ColumnRole::transmit, Unit::khz, true},
      {"\"rx\"", ColumnRole::receive, Unit::khz, true},
      {"rx (MHz)", ColumnRole::receive, Unit::mhz, true},
      {"Rx MHz", ColumnRole::receive, Unit::mhz, true},
      {"Rx Frequency", ColumnRole::receive, Unit::mhz, false},
      {"FREQUENCY RX", ColumnRole::receive, Unit::mhz, false},
      {"RX Frequency[MHz]", ColumnRole::receive, Unit::mhz, false},
      {"RX Freq [kHz]", ColumnRole::receive, Unit::khz, false},
      {"receive_frequency", ColumnRole::receive, Unit::mhz, false},
      {"Receive-Freq.", ColumnRole::receive, Unit::mhz, false},
      {"Output Freq", ColumnRole::receive, Unit::mhz, false},
      {"Input Freq", ColumnRole::transmit, Unit::mhz, false},
      {"Transmit", ColumnRole::transmit, Unit::mhz, false},
      {"接收频率", ColumnRole::receive, Unit::khz, true},
      {"频率接收", ColumnRole::receive, Unit::khz, true},
      {"发射频率（MHz）", ColumnRole::transmit, Unit::mhz, true},
      {"\u3000收\u3000", ColumnRole::receive, Unit::khz, true},
      {"RX频率", ColumnRole::receive, Unit::khz, true},
      {"Frequency", ColumnRole::frequency, Unit::mhz, false},
      {"频率", ColumnRole::frequency, Unit::khz, true},
      {"Duplex", ColumnRole::duplex, Unit::mhz, false},
      {"Dup", ColumnRole::duplex, Unit::mhz, false},
      {"Offset Direction", ColumnRole::duplex, Unit::mhz, false},
      {"双工", ColumnRole::duplex, Unit::khz, true},
      {"Offset", ColumnRole::offset, Unit::mhz, false},
      {"Offset Frequency", ColumnRole::offset, Unit::mhz, false},
      {"偏移 (MHz)", ColumnRole::offset, Unit::mhz, true},
      // Words that are not all the vocabulary's, or make no column.
      {"Rx Tone", std::nullopt},
      {"RX Color Code", std::nullopt},
      {"rToneFreq", std::nullopt},
      {"RxFreq", std::nullopt},
      {"rx_code", std::nullopt},
      {"Tx Power", std::nullopt},
      {"Bandwidth (kHz)", std::nullopt},
      {"Channel Name", std::nullopt},
      {"No.", std::nullopt},
      {"MHz", std::nullopt},
      {"Rx Tx", std::nullopt},
      {"Rx Rx Frequency", std::nullopt},
      {"Frequency Offset Direction", std::nullopt},
      {"Rx Frequency MHz kHz", std::nullopt},
      {"接收频率备注", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cell));
    const std::optional<ColumnMeaning> meaning = column_meaning(c.cell);
    ASSERT_EQ(meaning.has_value(), c.role.has_value());
    if (!meaning) continue;
    EXPECT_EQ(meaning->role, *c.role);
    EXPECT_EQ(meaning->unit, c.unit);
    EXPECT_EQ(meaning->entries, c.entries);
  }
}

// "off" is read as its column's word says, and named in the message of any
// other value.
TEST(HeaderWords, OffMeansWhatItsColumnSays) {
  EXPECT_EQ(column_meaning("Duplex")->off, Duplex::off);
  EXPECT_EQ(column_meaning("Offset Direction")->off, Duplex::off);
  EXPECT_EQ(column_meaning("Dup")->off, Duplex::same);
  for (const Duplex off : {Duplex::off, Duplex::same}) {
    EXPECT_EQ(zelvo::lists::read_duplex(" OFF ", off), off);
    EXPECT_EQ(zelvo::lists::read_duplex("DUP+", off), Duplex::plus);
    EXPECT_EQ(zelvo::lists::read_duplex("dup-", off), Duplex::minus);
    EXPECT_EQ(zelvo::lists::read_duplex("Simplex", off), Duplex::same);
    EXPECT_EQ(zelvo::lists::read_duplex("", off), Duplex::same);
    EXPECT_EQ(zelvo::lists::read_duplex("Sideways", off), std::nullopt);
  }
}

TEST(HeaderWords, RefusedNamesGetTheClosestNameRead) {
  const struct {
    std::string_view cell;
    std::optional<std::string> closest;
  } cases[] = {
      {"Recieve Frequency", "receive frequency"},
      {"Rx Frq", "rx freq"},
      {"RxFreq", "rx freq"},
      {"TXFrequency", "tx frequency"},
      {"Ofset", "offset"},
      {"Rx Frequency", std::nullopt},  // read as it is
      {"Rx Tone", std::nullopt},
      {"Channel Name", std::nullopt},
      {"TS", std::nullopt},  // two letters are too near rx and tx to say
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cell));
    EXPECT_EQ(zelvo::lists::closest_name(c.cell), c.closest);
  }
}

std::variant<ListShape, HeaderProblem> scan(std::string_view header) {
  zelvo::lists::HeaderScan scan;
  std::vector<std::string> cells;
  for (std::size_t start = 0;;) {
    const std::size_t comma = header.find(',', start);
    cells.emplace_back(header.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  for (std::size_t i = 0; i < cells.size(); ++i) scan.add({i, cells[i], false});
  return scan.result(',', 1);
}

constexpr int none = -1;

// Whole headers, the tools' as they publish them and others in any order
// and case, to the columns read for receive, transmit, duplex and offset,
// and the one that names each channel.
TEST(HeaderWords, HeadersReadByWhatTheirCellsMean) {
  const struct {
    std::string_view header;
    ListFormat format;
    std::array<int, 4> columns;
    int channel;  // the column that names each channel
  } cases[] = {
      {"Channel Number,Channel Name,Channel Type,Rx Frequency,Tx Frequency,Bandwidth (kHz),Colour Code",
       ListFormat::receive_transmit, {3, 4, none, none}, 0},
      {"No.,Channel Name,Channel Type,RX Frequency[MHz],TX Frequency[MHz],Power", ListFormat::receive_transmit,
       {3, 4, none, none}, 0},
      {"Channel Name,Channel Type,Rx Frequency,Tx Frequency,Rx Tone,Tx Tone", ListFormat::receive_transmit,
       {2, 3, none, none}, 0},
      {"Output Freq,Input Freq,Offset,Uplink Tone,Downlink Tone,Call", ListFormat::receive_transmit,
       {0, 1, none, none}, none},
      {"CH No,Name,Frequency,Dup,Offset,Mode,TONE,Repeater Tone", ListFormat::duplex, {2, none, 3, 4}, 0},
      {"Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq", ListFormat::chirp, {2, none, 3, 4}, 0},
      {",Channel Number,Receive Frequency,Offset Frequency,Offset Direction", ListFormat::duplex, {2, none, 4, 3}, 1},
      {",Receive Frequency,Transmit Frequency,Offset Frequency,Offset Direction", ListFormat::receive_transmit,
       {1, 2, none, none}, none},
      {"TX FREQUENCY,name,rx frequency", ListFormat::receive_transmit, {2, 0, none, none}, 1},
      {"名称,发射频率,接收频率", ListFormat::receive_transmit, {2, 1, none, none}, 0},
      {"name,tx,rx", ListFormat::receive_transmit, {2, 1, none, none}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.header));
    const std::variant<ListShape, HeaderProblem> read = scan(c.header);
    ASSERT_TRUE(std::holds_alternative<ListShape>(read));
    const ListShape& shape = std::get<ListShape>(read);
    EXPECT_EQ(shape.format, c.format);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(shape.columns[k], c.columns[k] == none ? std::nullopt : std::optional<std::size_t>(c.columns[k]));
    }
    EXPECT_EQ(shape.channel, c.channel == none ? std::nullopt : std::optional<std::size_t>(c.channel));
  }
}

TEST(HeaderWords, HeadersRefusedRatherThanGuessed) {
  const struct {
    std::string_view header;
    HeaderProblem::Kind kind;
  } cases[] = {
      {"Rx Frequency,Receive Frequency,Tx Frequency", HeaderProblem::Kind::duplicate},
      {"Name,Frequency,Dup,Rx Frequency,Offset", HeaderProblem::Kind::duplicate},
      {"rx,tx,RX", HeaderProblem::Kind::duplicate},
      {"Location,Name,Rx Frequency", HeaderProblem::Kind::missing_columns},
      {"Rx Frequency,Name", HeaderProblem::Kind::missing_columns},
      {"Frequency,Dup", HeaderProblem::Kind::missing_columns},
      {"Name,Rx Tone,Tx Tone,rToneFreq", HeaderProblem::Kind::no_columns},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.header));
    const std::variant<ListShape, HeaderProblem> read = scan(c.header);
    ASSERT_TRUE(std::holds_alternative<HeaderProblem>(read));
    EXPECT_EQ(std::get<HeaderProblem>(read).kind, c.kind);
  }
  const HeaderProblem twice = std::get<HeaderProblem>(scan("Name,Rx Frequency,Receive Frequency,Tx Frequency"));
  EXPECT_EQ(twice.role, ColumnRole::receive);
  EXPECT_EQ(twice.twice[0].column, 1u);
  EXPECT_EQ(twice.twice[0].text, "Rx Frequency");
  EXPECT_EQ(twice.twice[1].column, 2u);
  EXPECT_EQ(twice.twice[1].text, "Receive Frequency");
}

// A long header names in its refusal only the cells that look like a
// column read.
TEST(HeaderWords, LongHeadersNameTheCellsThatLookLikeColumns) {
  std::string header = "Location";
  for (int i = 0; i < 20; ++i) header += ",c" + std::to_string(i);
  header += ",Frequncy,Duplex,Rx Tone";
  const HeaderProblem problem = std::get<HeaderProblem>(scan(header));
  EXPECT_FALSE(problem.every_cell);
  std::vector<std::string> shown;
  for (const auto& cell : problem.cells) shown.push_back(cell.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"Frequncy", "Duplex", "Rx Tone"}));
  ASSERT_EQ(problem.closest.size(), 1u);
  EXPECT_EQ(problem.closest[0].second, "frequency");
}

}  // namespace
