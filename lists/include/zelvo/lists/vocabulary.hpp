#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "zelvo/lists/frequency_cell.hpp"

// The words a channel list's header is read by, as data: a column is read
// for what its name means, not for which program wrote it. The reader, its
// messages, --help, the man pages and the manuals all take them from here.
namespace zelvo::lists {

// What a word of a column name says.
enum class WordMeaning {
  receive,    // the frequency the radio receives on
  transmit,   // the frequency it transmits on
  frequency,  // a frequency: the channel's, or with receive or transmit
  duplex,     // how the transmit frequency comes from the receive one
  direction,  // with offset: the duplex
  offset,     // the offset (or with split, the transmit frequency)
  unit,       // MHz or kHz
};

struct HeaderWord {
  std::string_view text;  // lower case; matched without regard to case
  WordMeaning meaning;
  // The unit of a column named with it and no unit written: kHz for the
  // short names of lists typed by hand (rx, 接收频率), MHz for the words of
  // the exports. For a unit word, the unit it names.
  Unit unit;
};

// English words are whole words, split at blanks, "_", "-" and "."; Chinese
// ones are found in a name by the longest that fits.
inline constexpr std::array<HeaderWord, 23> header_words = {{
    {"rx", WordMeaning::receive, Unit::khz},
    {"receive", WordMeaning::receive, Unit::mhz},
    {"output", WordMeaning::receive, Unit::mhz},  // a repeater's output is what the radio receives
    {"接收", WordMeaning::receive, Unit::khz},
    {"收", WordMeaning::receive, Unit::khz},
    {"tx", WordMeaning::transmit, Unit::khz},
    {"transmit", WordMeaning::transmit, Unit::mhz},
    {"input", WordMeaning::transmit, Unit::mhz},  // and its input what it transmits
    {"发射", WordMeaning::transmit, Unit::khz},
    {"发", WordMeaning::transmit, Unit::khz},
    {"freq", WordMeaning::frequency, Unit::mhz},
    {"frequency", WordMeaning::frequency, Unit::mhz},
    {"频率", WordMeaning::frequency, Unit::khz},
    {"duplex", WordMeaning::duplex, Unit::mhz},
    {"dup", WordMeaning::duplex, Unit::mhz},
    {"双工", WordMeaning::duplex, Unit::khz},
    {"direction", WordMeaning::direction, Unit::mhz},
    {"方向", WordMeaning::direction, Unit::khz},
    {"offset", WordMeaning::offset, Unit::mhz},
    {"偏移", WordMeaning::offset, Unit::khz},
    {"频差", WordMeaning::offset, Unit::khz},
    {"mhz", WordMeaning::unit, Unit::mhz},
    {"khz", WordMeaning::unit, Unit::khz},
}};

// What a column holds.
enum class ColumnRole { receive, transmit, frequency, duplex, offset };
inline constexpr std::size_t column_role_count = 5;

// A column name is its words in any order, each meaning once, a unit word
// allowed besides: "Rx Frequency", "频率接收", "Offset Direction".
struct ColumnName {
  WordMeaning first;
  std::optional<WordMeaning> second;
  ColumnRole role;
};
inline constexpr std::array<ColumnName, 9> column_names = {{
    {WordMeaning::receive, std::nullopt, ColumnRole::receive},
    {WordMeaning::receive, WordMeaning::frequency, ColumnRole::receive},
    {WordMeaning::transmit, std::nullopt, ColumnRole::transmit},
    {WordMeaning::transmit, WordMeaning::frequency, ColumnRole::transmit},
    {WordMeaning::frequency, std::nullopt, ColumnRole::frequency},
    {WordMeaning::duplex, std::nullopt, ColumnRole::duplex},
    {WordMeaning::offset, WordMeaning::direction, ColumnRole::duplex},
    {WordMeaning::offset, std::nullopt, ColumnRole::offset},
    {WordMeaning::offset, WordMeaning::frequency, ColumnRole::offset},
}};

// What a header cell's name says, read by its words.
struct ColumnMeaning {
  ColumnRole role = ColumnRole::frequency;
  Unit unit = Unit::mhz;
  // Every word of its name is one of the short kHz names of lists typed by
  // hand: its cells in kHz are entries, read as the window reads them.
  bool entries = false;
  Duplex off = Duplex::off;  // a duplex column: what "off" means in it
};

// A list reads a receive and a transmit column; or else a frequency
// column (or a receive one), a duplex and an offset column, the transmit
// frequency worked out from them.

// The values a duplex cell is read by, without regard to case or blanks
// around them.
struct DuplexWord {
  std::string_view text;
  Duplex meaning;
};
inline constexpr std::array<DuplexWord, 9> duplex_words = {{
    {"", Duplex::same},
    {"simplex", Duplex::same},
    {"+", Duplex::plus},
    {"plus", Duplex::plus},
    {"dup+", Duplex::plus},
    {"-", Duplex::minus},
    {"minus", Duplex::minus},
    {"dup-", Duplex::minus},
    {"split", Duplex::split},
}};

// "off" means what the column's own word says: no transmit frequency in
// CHIRP's Duplex and RT Systems' Offset Direction, the receive frequency
// (simplex) in Icom's Dup.
inline constexpr std::string_view duplex_off = "off";
struct DuplexOff {
  std::string_view column_word;
  Duplex meaning;
};
inline constexpr std::array<DuplexOff, 5> duplex_off_by_column = {{
    {"duplex", Duplex::off},
    {"dup", Duplex::same},
    {"双工", Duplex::off},
    {"direction", Duplex::off},
    {"方向", Duplex::off},
}};

// A list whose first column is named Location is a CHIRP export: it reads
// its frequency, duplex and offset columns alone, and names them so when
// one is missing.
inline constexpr std::string_view chirp_first_column = "Location";
inline constexpr std::array<std::string_view, 3> chirp_columns = {"Frequency", "Duplex", "Offset"};

// The names of the column that tells a list's channels apart, by which a
// technician finds a row: the first of the header's cells so named, in
// the order they stand (CHIRP's Location before its Name). Matched as a
// whole name, without regard to case.
inline constexpr std::array<std::string_view, 17> channel_names = {
    "Location", "No.",          "No",     "Number", "Channel Number", "Channel No.", "CH No", "Channel", "Ch",
    "Name",     "Channel Name", "Memory", "信道",   "信道号",         "序号",        "名称",  "信道名称"};

// Exports the words are known to read, with the header names that matter,
// as the programs write them; shown as examples.
struct ExportExample {
  std::string_view program;
  std::string_view columns;
  Unit unit;
};
inline constexpr std::array<ExportExample, 8> export_examples = {{
    {"CHIRP", "Location, Frequency, Duplex, Offset", Unit::mhz},
    {"RT Systems / AnyTone", "Receive Frequency, Transmit Frequency (or Offset Direction, Offset Frequency)",
     Unit::mhz},
    {"KG-UV Commander", "RX Freq, TX Freq", Unit::mhz},
    {"OpenGD77 CPS", "Rx Frequency, Tx Frequency", Unit::mhz},
    {"GD-77 / MD-380 CSV tools", "Rx Frequency, Tx Frequency", Unit::mhz},
    {"Baofeng DM-32UV CPS", "RX Frequency[MHz], TX Frequency[MHz]", Unit::mhz},
    {"RepeaterBook", "Output Freq, Input Freq", Unit::mhz},
    {"Icom", "Frequency, Dup, Offset", Unit::mhz},
}};

}  // namespace zelvo::lists
