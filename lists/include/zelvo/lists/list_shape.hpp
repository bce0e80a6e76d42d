#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "zelvo/encode.hpp"
#include "zelvo/fixed_code.hpp"
#include "zelvo/frequency_code.hpp"
#include "zelvo/lists/csv_reader.hpp"
#include "zelvo/lists/frequency_cell.hpp"
#include "zelvo/lists/list_problem.hpp"

// What a channel list's cells mean: the header's shape (which format, which
// columns, in which unit), the codes of an entry and of a row, and what was
// wrong, as values. It reads and writes nothing and says nothing in words.
namespace zelvo::lists {

// What a column is read for.
enum class Role : std::size_t { receive, transmit, duplex, offset };
inline constexpr std::size_t role_count = 4;

inline constexpr std::array<std::string_view, 2> code_columns = {"rx_code", "tx_code"};

struct ListShape {
  ListFormat format = ListFormat::receive_transmit;
  // Where each role's column stands, when the list reads one for it. A
  // list with a transmit column reads no duplex or offset.
  std::array<std::optional<std::size_t>, role_count> columns{};
  // Each role's column name as the header writes it, and the unit of its
  // cells (from the header's name where it gives one).
  std::array<std::string, role_count> names{};
  std::array<Unit, role_count> units{};
  // Receive and transmit cells in kHz of a column named as lists typed by
  // hand name them are entries, read as the window reads them (blanks,
  // full-width digits, a decimal comma); all other frequency cells are read
  // from their digits.
  std::array<bool, role_count> entries{};
  // A row whose receive cell is blank is an empty memory slot: it gets
  // empty code cells and no message.
  bool empty_slots = false;
  // A row whose transmit cell is blank is a receive-only channel: it gets
  // an empty transmit code and no message.
  bool receive_only = false;
  // What "off" means in the duplex column.
  Duplex duplex_off = Duplex::off;
  // How many cells the header has.
  std::size_t cells = 0;
  // A row with this many cells reaches every column read. A line that
  // starts with "#" and has fewer is a comment.
  std::size_t row_cells = 0;
  // Where rx_code and tx_code already stand (a list coded before): the new
  // codes replace theirs. Without them, two new columns are added.
  std::optional<std::array<std::size_t, 2>> codes;
  // The column that names each channel (vocabulary.hpp's channel_names),
  // when the header has one.
  std::optional<std::size_t> channel;

  const std::optional<std::size_t>& at(Role role) const { return columns[static_cast<std::size_t>(role)]; }
};

// A line that starts with "#" is a row when it reaches every column read
// (a channel named "#1"), and a note otherwise.
inline bool is_note(const ListShape& shape, const CsvRecord& record) {
  return record.kind == CsvRecord::Kind::comment && record.field_count < shape.row_cells;
}

// The code the window would show for an entry, and why it is a
// placeholder when it is one.
Encoded code_entry(std::string_view entry, Kind kind);

// What a code cell holds: the code's text, or nothing for a row with no
// code there.
inline std::string_view cell_text(const std::optional<FixedCode>& code) {
  return code ? code->bytes() : std::string_view();
}

// The two codes of one channel-list row, and what was wrong with it.
struct RowCell {
  bool present = false;   // the row reaches this column
  bool cut = false;       // longer than the reader keeps
  std::string_view text;  // lasts while the row is coded
};

struct RowCodes {
  std::optional<FixedCode> rx_code;  // none for an empty slot
  std::optional<FixedCode> tx_code;  // none for Duplex "off" and an empty slot
  std::vector<RowProblem> problems;  // none when both are codes; their line is left 0
};

// What a kHz cell whose entry the library refused tells of its row, added
// to row's problems: cell as written, entry as the library was given it
// (a decimal comma made a point). Every path that codes kHz cells tells
// of a refusal by this.
void add_khz_refusal(std::string_view cell, std::string entry, std::string_view column, Kind kind,
                     const Refusal& refusal, RowCodes& row);

// cells holds the row's cell of each role's column, in the order of Role;
// cell_count is how many cells the row has. row is filled in afresh, its
// room kept from row to row.
void code_row(const ListShape& shape, const std::array<RowCell, role_count>& cells, std::size_t cell_count,
              RowCodes& row);

}  // namespace zelvo::lists
