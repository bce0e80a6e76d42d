#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frequency_cell.hpp"
#include "zelvo/encode.hpp"

// What can be wrong with a channel list, as values, the way the library
// returns Refusal and CodeFault: the list coder finds them, and only the
// messages put them into words.
namespace zelvo::cli {

// One thing wrong with a row. The row still gets its codes, or placeholders.
struct RowProblem {
  enum class Kind {
    missing_cell,       // the row stops before column (it has cells cells)
    cut_cell,           // the cell is longer than the reader keeps
    unreadable_number,  // the cell is not a number in its unit: number says how
    unknown_duplex,     // the cell names no way to the transmit frequency
    refused,            // the library refused the entry cell as entry
    open_quote,         // the list ends inside a quote opened on quote_line
  };
  Kind kind = Kind::missing_cell;
  std::uint64_t line = 0;   // the line the row starts on
  std::string_view column;  // the column's name; it lasts as long as the list's shape
  std::string cell;         // the cell's text (refused: the entry the library was given)
  std::size_t cells = 0;    // missing_cell: how many cells the row has
  MhzReading::Outcome number = MhzReading::Outcome::empty;  // unreadable_number
  zelvo::Kind entry = zelvo::Kind::receive;                  // refused: receive or transmit
  Refusal refusal;                                           // refused: why
  std::uint64_t quote_line = 0;                              // open_quote
};

// Why a list is refused whole, before anything is written.
struct HeaderProblem {
  enum class Kind {
    no_header,  // nothing but comments and blank lines
    too_far,    // no whole header within the bytes a header is looked for in
    unknown,    // the header names none of the column sets that are read
  };
  Kind kind = Kind::no_header;
  std::uint64_t line = 0;  // unknown: the header's line
  bool chirp = false;      // unknown: the header starts with Location, as CHIRP's do
  std::vector<std::string_view> missing;  // unknown: the names it lacks
  std::vector<std::string> first_cells;   // unknown: its first few cells
  std::size_t cell_count = 0;             // unknown: how many it has
  char separator = ',';                   // unknown: what split them
};

}  // namespace zelvo::cli
