#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zelvo/encode.hpp"
#include "zelvo/lists/frequency_cell.hpp"

// What can be wrong with a channel list, as values, the way the library
// returns Refusal and CodeFault: the list coder finds them, and only the
// messages put them into words.
namespace zelvo::lists {

// The kinds of list read, each told by the names in its header.
enum class ListFormat {
  khz,         // rx, tx in kHz
  chinese,     // 接收频率, 发射频率 in kHz, as typed in a spreadsheet
  chirp,       // CHIRP: Location first; Frequency, Duplex, Offset in MHz
  rt_systems,  // RT Systems and AnyTone: Receive Frequency, Transmit Frequency (or Offset Direction and Offset Frequency) in MHz
  kg_uv,       // KG-UV Commander: RX Freq, TX Freq in MHz
};

// One thing wrong with a row. The row still gets its codes, or placeholders.
struct RowProblem {
  enum class Kind {
    missing_cell,       // the row stops before column (it has cells cells)
    cut_cell,           // the cell is longer than the reader keeps
    unreadable_number,  // the cell is not a number in its unit: number says how
    unknown_duplex,     // the cell names no way to the transmit frequency
    refused,            // the library refused the entry cell as entry
    looks_like_mhz,     // a kHz cell refused, whose number is in the band as MHz (other: its hertz so read)
    looks_like_khz,     // an MHz cell refused, whose number is in the band as kHz (other: its hertz so read)
    open_quote,         // the list ends inside a quote opened on quote_line
  };
  Kind kind = Kind::missing_cell;
  std::uint64_t line = 0;   // the line the row starts on
  std::string_view column;  // the column's name; it lasts as long as the list's shape
  std::string cell;         // the cell's text (refused: the entry the library was given)
  std::size_t cells = 0;    // missing_cell: how many cells the row has
  MhzReading number;        // unreadable_number: the reading; looks_like_*: the cell read in its own unit
  std::optional<std::int64_t> other;         // looks_like_*: the cell's hertz in the other unit
  zelvo::Kind entry = zelvo::Kind::receive;  // refused, looks_like_*: receive or transmit
  Refusal refusal;                           // refused: why
  std::uint64_t quote_line = 0;              // open_quote
};

// Why a list is refused whole, before anything is written.
struct HeaderProblem {
  enum class Kind {
    no_header,        // nothing but comments and blank lines
    too_far,          // no whole header within the bytes a header is looked for in
    missing_columns,  // the header has some of format's columns, not all: missing names them
    no_columns,       // the header names none of the columns that are read
    duplicate,        // the header names column twice, at columns[0] and columns[1]
    lone_code,        // the header has column (rx_code or tx_code) but not missing[0]
  };
  Kind kind = Kind::no_header;
  std::uint64_t line = 0;  // the header's line
  ListFormat format = ListFormat::khz;
  std::vector<std::string_view> missing;
  std::string_view column;
  std::size_t columns[2] = {0, 0};       // from 0
  std::vector<std::string> first_cells;  // the header's first few cells
  std::size_t cell_count = 0;            // how many it has
  char separator = ',';                  // what split them
};

// A UTF-16 list whose last byte is half a unit; the lines before it are
// coded and written, the byte is not.
struct OddByte {
  std::uint64_t last_line = 0;  // the last line read whole
};

}  // namespace zelvo::lists
