#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "csv_reader.hpp"
#include "frequency_cell.hpp"
#include "list_problem.hpp"
#include "zelvo/frequency_code.hpp"

// What a channel list's cells mean: the header's shape (kHz or CHIRP), the
// codes of an entry and of a row, and what was wrong, as values. It reads
// and writes nothing and says nothing in words.
namespace zelvo::cli {

// The two kinds of channel list, told apart by the header row.
inline constexpr std::array<std::string_view, 2> khz_columns = {"rx", "tx"};
inline constexpr std::array<std::string_view, 3> chirp_columns = {"Frequency", "Duplex", "Offset"};
inline constexpr std::array<std::string_view, 2> code_columns = {"rx_code", "tx_code"};

struct ListShape {
  enum class Kind {
    khz,    // rx and tx columns in kHz
    chirp,  // a CHIRP export: Location first, Frequency, Duplex, Offset
  };
  Kind kind = Kind::khz;
  // Where the columns of khz_columns or chirp_columns stand, in that order.
  std::array<std::size_t, 3> columns{};
  std::size_t column_count = 0;
  // How many cells the header has.
  std::size_t cells = 0;
  // Where rx_code and tx_code already stand (a list coded before): the new
  // codes replace theirs. Without both, two new columns are added.
  std::optional<std::array<std::size_t, 2>> codes;
};

// Looks at the header's fields one by one. Names are matched without
// regard to case or to blanks around them; the first of a name counts.
class HeaderScan {
 public:
  void add(const CsvField& field);
  std::size_t cell_count() const { return cells_; }
  // The shape, or why there is none (separator is what split the cells;
  // line, where the header is).
  std::variant<ListShape, HeaderProblem> result(char separator, std::uint64_t line) const;

 private:
  static constexpr std::size_t shown_cells = 4;

  bool location_first_ = false;
  std::size_t cells_ = 0;
  std::vector<std::string> first_cells_;
  std::array<std::optional<std::size_t>, 2> khz_{};
  std::array<std::optional<std::size_t>, 3> chirp_{};
  std::array<std::optional<std::size_t>, 2> codes_{};
};

// A code or placeholder code as the bytes of its ASCII text, held by value;
// or no code at all.
struct CodeText {
  std::array<char, 8> bytes{};
  std::size_t size = 0;
  std::string_view text() const { return {bytes.data(), size}; }
};

// The code the window would show for an entry, and why it is a
// placeholder when it is one.
struct EntryCode {
  CodeText code;
  std::optional<Refusal> refusal;
};

EntryCode code_entry(std::string_view entry, Kind kind);

// The two codes of one channel-list row, and what was wrong with it.
struct RowCell {
  bool present = false;   // the row reaches this column
  bool cut = false;       // longer than the reader keeps
  std::string_view text;  // lasts while the row is coded
};

struct RowCodes {
  CodeText rx_code;
  CodeText tx_code;                  // none for a CHIRP row with Duplex "off"
  std::vector<RowProblem> problems;  // none when both are codes; their line is left 0
};

// cells holds the row's cells of the shape's columns, in their order;
// cell_count is how many cells the row has. row is filled in afresh, its
// room kept from row to row.
void code_row(const ListShape& shape, const std::vector<RowCell>& cells, std::size_t cell_count, RowCodes& row);

}  // namespace zelvo::cli
