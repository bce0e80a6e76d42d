#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zelvo/encode.hpp"
#include "zelvo/lists/frequency_cell.hpp"
#include "zelvo/lists/vocabulary.hpp"

// What can be wrong with a channel list, as values, the way the library
// returns Refusal and CodeFault: the list coder finds them, and only the
// messages put them into words.
namespace zelvo::lists {

// What a header was read for, told by the words of its names.
enum class ListFormat {
  receive_transmit,  // a receive and a transmit column
  duplex,            // a frequency (or receive) column, a duplex and an offset column
  chirp,             // CHIRP: Location first; Frequency, Duplex, Offset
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
  // The row's cell of the column that names each channel (ListShape's
  // channel), as read: how a technician finds the row. Empty when the list
  // has no such column or the row none there.
  std::string channel;
  std::string column;       // the column's name as the header writes it
  std::string cell;         // the cell's text (refused: the entry the library was given)
  std::size_t cells = 0;    // missing_cell: how many cells the row has
  MhzReading number;        // unreadable_number: the reading; looks_like_*: the cell read in its own unit
  std::optional<std::int64_t> other;         // looks_like_*: the cell's hertz in the other unit
  zelvo::Kind entry = zelvo::Kind::receive;  // refused, looks_like_*: receive or transmit
  Refusal refusal;                           // refused: why
  std::uint64_t quote_line = 0;              // open_quote
  Duplex off = Duplex::off;                  // unknown_duplex: what "off" means in the column
};

// A header cell, named in a message.
struct HeaderCell {
  std::size_t column = 0;  // from 0
  std::string text;        // as written
};

// Why a list is refused whole, before anything is written.
struct HeaderProblem {
  enum class Kind {
    no_header,        // nothing but comments and blank lines
    too_far,          // no whole header within the bytes a header is looked for in
    missing_columns,  // the header has found, and lacks the columns of missing
    no_columns,       // the header names none of the columns that are read
    duplicate,        // two columns (names, at columns) may be read for role
    lone_code,        // the header has code_column (rx_code or tx_code) but not the other
  };
  Kind kind = Kind::no_header;
  std::uint64_t line = 0;  // the header's line
  ListFormat format = ListFormat::receive_transmit;
  // missing_columns: what is lacking (a receive column's transmit, or a
  // duplex and an offset column instead) and the columns read for a role.
  std::vector<ColumnRole> missing;
  std::vector<std::pair<ColumnRole, HeaderCell>> found;
  // duplicate: the role (none for a code column) and its two columns.
  std::optional<ColumnRole> role;
  std::array<HeaderCell, 2> twice;
  // lone_code: the code column there and the one missing.
  std::array<std::string_view, 2> code_columns;
  // Every cell of the header, or of a long one those that look like a
  // frequency, a duplex or an offset column (every_cell false).
  std::vector<HeaderCell> cells;
  bool every_cell = true;
  std::size_t cell_count = 0;  // how many it has
  char separator = ',';        // what split them
  // Cells that name nothing but are close to a name that does, with it.
  std::vector<std::pair<HeaderCell, std::string>> closest;
};

// A UTF-16 list whose last byte is half a unit; the lines before it are
// coded and written, the byte is not.
struct OddByte {
  std::uint64_t last_line = 0;  // the last line read whole
};

}  // namespace zelvo::lists
