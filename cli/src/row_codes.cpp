/*
 * Turns one row's cells into a receive and a transmit code, on one of two paths picked by the
 * list's shape. The helpers that read a cell return nothing for a bad one after adding a message
 * to the row's problems. The caller then fills in a placeholder and goes on, so one pass gathers
 * the problems of both sides.
 */
#include "row_codes.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "chirp.hpp"
#include "csv_reader.hpp"
#include "entry_code.hpp"
#include "messages.hpp"
#include "mhz.hpp"
#include "utf8.hpp"
#include "zelvo/encode.hpp"

namespace zelvo::cli {
namespace {

// A cell's text, or nothing with the reason added to the row's problems.
const std::string* usable(const RowCell& cell, std::string_view column, std::size_t cell_count, RowCodes& row) {
  if (!cell.present) {
    row.problems.push_back(missing_cell_message(column, cell_count));
    return nullptr;
  }
  if (cell.cut) {
    row.problems.push_back(cut_cell_message(column, CsvReader::field_limit));
    return nullptr;
  }
  return &cell.text;
}

std::string placeholder(Kind kind) { return utf8_from_utf16(placeholder_code(kind)); }

// The code is returned even when code_entry gives a reason against it, so callers add no
// placeholder here.
std::string coded(std::string_view entry, Kind kind, RowCodes& row) {
  EntryCode code = code_entry(entry, kind);
  if (code.why) row.problems.push_back(std::move(*code.why));
  return std::move(code.code);
}

std::optional<std::int64_t> hertz(const RowCell& cell, std::string_view column, std::size_t cell_count, RowCodes& row) {
  const std::string* text = usable(cell, column, cell_count, row);
  if (!text) return std::nullopt;
  const MhzReading reading = read_mhz(*text);
  if (reading.outcome != MhzReading::Outcome::hertz) {
    row.problems.push_back(unreadable_mhz_message(column, *text, reading.outcome));
    return std::nullopt;
  }
  return reading.hertz;
}

RowCodes code_khz_row(const std::vector<RowCell>& cells, std::size_t cell_count) {
  RowCodes row;
  const Kind kinds[] = {Kind::receive, Kind::transmit};
  std::string* codes[] = {&row.rx_code, &row.tx_code};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string* text = usable(cells[k], khz_columns[k], cell_count, row);
    if (!text) {
      *codes[k] = placeholder(kinds[k]);
      continue;
    }
    // Only quotes let a comma into a cell, and there it is a decimal comma.
    std::string entry = *text;
    // 145512,5 is thus coded as 145512.5.
    std::replace(entry.begin(), entry.end(), ',', '.');
    *codes[k] = coded(entry, kinds[k], row);
  }
  return row;
}

// Needs three cells, in the order of chirp_columns.
RowCodes code_chirp_row(const std::vector<RowCell>& cells, std::size_t cell_count) {
  RowCodes row;
  const std::optional<std::int64_t> receive = hertz(cells[0], chirp_columns[0], cell_count, row);
  row.rx_code = receive ? coded(khz_text(*receive), Kind::receive, row) : placeholder(Kind::receive);

  std::optional<Duplex> duplex;
  if (const std::string* text = usable(cells[1], chirp_columns[1], cell_count, row)) {
    duplex = read_duplex(*text);
    if (!duplex) row.problems.push_back(unknown_duplex_message(*text));
  }
  // An empty duplex does not equal off, so a row with a bad Duplex cell goes on to the transmit
  // placeholder.
  if (duplex == Duplex::off) return row;

  std::optional<std::int64_t> offset;
  // The offset cell is read only when the duplex uses it; otherwise a bad one adds no problem.
  if (duplex && uses_offset(*duplex)) offset = hertz(cells[2], chirp_columns[2], cell_count, row);
  // Each part the duplex uses must be there; the zeros of value_or stand in only for unused parts.
  // When transmit depends on a bad receive cell, both codes are placeholders but the problem is
  // told once.
  const bool known = duplex && (!uses_receive(*duplex) || receive) && (!uses_offset(*duplex) || offset);
  row.tx_code = known ? coded(khz_text(transmit_hertz(*duplex, receive.value_or(0), offset.value_or(0))),
                              Kind::transmit, row)
                      : placeholder(Kind::transmit);
  return row;
}

}  // namespace

RowCodes code_row(const ListShape& shape, const std::vector<RowCell>& cells, std::size_t cell_count) {
  return shape.kind == ListShape::Kind::chirp ? code_chirp_row(cells, cell_count) : code_khz_row(cells, cell_count);
}

}  // namespace zelvo::cli
