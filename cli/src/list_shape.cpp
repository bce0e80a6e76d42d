/*
 * Works out which kind of channel list a header describes, then turns a row's cells into a receive
 * and a transmit code. HeaderScan gathers column positions field by field, and its result is
 * either the ListShape that code_row needs or a HeaderProblem. A bad cell does not stop a row: the
 * helpers append a RowProblem to it and a placeholder takes the code's place.
 */
#include "list_shape.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "text_encoding.hpp"
#include "zelvo/encode.hpp"

namespace zelvo::cli {

namespace {

// Only field is trimmed, so name must come without blanks. The sizes are compared before the loop,
// which lets one index serve both texts: " RX " trims to two characters and matches "rx".
bool same_name(std::string_view field, std::string_view name) {
  field = trim_blanks(field);
  if (field.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (ascii_lower(field[i]) != ascii_lower(name[i])) return false;
  }
  return true;
}

// A position once set is kept, so "rx,tx,rx" gives 0 and 1 and the third field changes nothing.
template <std::size_t N>
void note(std::array<std::optional<std::size_t>, N>& found, const std::array<std::string_view, N>& names,
          const CsvField& field) {
  for (std::size_t k = 0; k < N; ++k) {
    if (!found[k] && same_name(field.value, names[k])) found[k] = field.index;
  }
}

// The views returned point at the names in the constant column arrays, not into the scan, so a
// HeaderProblem can outlive it.
template <std::size_t N>
std::vector<std::string_view> missing(const std::array<std::optional<std::size_t>, N>& found,
                                      const std::array<std::string_view, N>& names) {
  std::vector<std::string_view> absent;
  for (std::size_t k = 0; k < N; ++k) {
    if (!found[k]) absent.push_back(names[k]);
  }
  return absent;
}

// Every entry of found must be set, as each is dereferenced unchecked; result makes sure of that
// with missing. For kHz N is 2, and the third slot of columns stays 0.
template <std::size_t N>
ListShape shape(ListShape::Kind kind, const std::array<std::optional<std::size_t>, N>& found) {
  ListShape s;
  s.kind = kind;
  s.column_count = N;
  for (std::size_t k = 0; k < N; ++k) s.columns[k] = *found[k];
  return s;
}

}  // namespace

void HeaderScan::add(const CsvField& field) {
  ++cells_;
  if (first_cells_.size() < shown_cells) first_cells_.emplace_back(field.value);
  // A cut name still counts as a cell and is shown, but its text is incomplete and could match a
  // column by chance.
  if (field.cut) return;
  if (field.index == 0) location_first_ = same_name(field.value, "Location");
  note(khz_, khz_columns, field);
  note(chirp_, chirp_columns, field);
  note(codes_, code_columns, field);
}

// The first cell alone decides which set of names is required. "Location,Frequency,Duplex" is
// refused as CHIRP for lacking Offset, while "Frequency,Duplex,Offset" is refused for lacking rx
// and tx.
std::variant<ListShape, HeaderProblem> HeaderScan::result(char separator, std::uint64_t line) const {
  const bool chirp = location_first_;
  std::vector<std::string_view> absent = chirp ? missing(chirp_, chirp_columns) : missing(khz_, khz_columns);
  if (!absent.empty()) {
    return HeaderProblem{HeaderProblem::Kind::unknown, line, chirp, std::move(absent), first_cells_, cells_, separator};
  }
  ListShape found = chirp ? shape(ListShape::Kind::chirp, chirp_) : shape(ListShape::Kind::khz, khz_);
  found.cells = cells_;
  // One of the two names alone leaves codes empty.
  if (codes_[0] && codes_[1]) found.codes = std::array{*codes_[0], *codes_[1]};
  return found;
}

namespace {

// Codes and placeholders are ASCII.
CodeText code_text(std::u16string_view code) {
  CodeText text;
  // Bounds the copy to the eight bytes there are.
  text.size = std::min(code.size(), text.bytes.size());
  std::transform(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(text.size), text.bytes.begin(),
                 [](char16_t unit) { return static_cast<char>(unit); });
  return text;
}

}  // namespace

EntryCode code_entry(std::string_view entry, Kind kind) {
  // Plain numbers, the usual entries, are coded from their bytes.
  const std::optional<Encoded> plain = encode(entry, kind);
  const Encoded encoding = plain ? *plain : encode(utf16_from_utf8(entry), kind);
  return EntryCode{code_text(encoding.code), encoding.refusal};
}

namespace {

// A cell's text, or nothing with the reason added to the row's problems.
const std::string_view* usable(const RowCell& cell, std::string_view column, std::size_t cell_count, RowCodes& row) {
  // Null means one problem has been added, so callers need only fall back. A cell that is present
  // but empty passes here; whether that is wrong is for its reader to say. The pointer is into
  // cell.
  if (!cell.present) {
    RowProblem& problem = row.problems.emplace_back();
    problem.kind = RowProblem::Kind::missing_cell;
    problem.column = column;
    problem.cells = cell_count;
    return nullptr;
  }
  if (cell.cut) {
    RowProblem& problem = row.problems.emplace_back();
    problem.kind = RowProblem::Kind::cut_cell;
    problem.column = column;
    problem.cell = cell.text;
    return nullptr;
  }
  return &cell.text;
}

CodeText placeholder(Kind kind) { return code_text(placeholder_code(kind)); }

// A refusal adds a problem, and the code that came with it is still returned.
CodeText coded(std::string_view entry, std::string_view column, Kind kind, RowCodes& row) {
  const EntryCode code = code_entry(entry, kind);
  if (code.refusal) {
    RowProblem& problem = row.problems.emplace_back();
    problem.kind = RowProblem::Kind::refused;
    problem.column = column;
    problem.cell = entry;
    problem.entry = kind;
    problem.refusal = *code.refusal;
  }
  return code.code;
}

// No value means the reason is already among the row's problems.
std::optional<std::int64_t> hertz(const RowCell& cell, std::string_view column, std::size_t cell_count, RowCodes& row) {
  const std::string_view* text = usable(cell, column, cell_count, row);
  if (!text) return std::nullopt;
  const MhzReading reading = read_mhz(*text);
  if (reading.outcome != MhzReading::Outcome::hertz) {
    RowProblem& problem = row.problems.emplace_back();
    problem.kind = RowProblem::Kind::unreadable_number;
    problem.column = column;
    problem.cell = *text;
    problem.number = reading.outcome;
    return std::nullopt;
  }
  return reading.hertz;
}

// cells needs at least two entries. The arrays run in step, index 0 for receive and 1 for
// transmit, and a bad rx does not keep tx from being coded.
void code_khz_row(const std::vector<RowCell>& cells, std::size_t cell_count, RowCodes& row) {
  const Kind kinds[] = {Kind::receive, Kind::transmit};
  CodeText* codes[] = {&row.rx_code, &row.tx_code};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string_view* text = usable(cells[k], khz_columns[k], cell_count, row);
    if (!text) {
      *codes[k] = placeholder(kinds[k]);
      continue;
    }
    // A comma in a cell is a decimal comma: a comma list has it quoted, a
    // semicolon or tab list as it is.
    std::string_view entry = *text;
    // Declared outside the if because entry views it until coded returns. For "145500,5" it holds
    // "145500.5", which is also the text a refusal reports.
    std::string with_point;
    if (entry.find(',') != std::string_view::npos) {
      with_point = entry;
      std::replace(with_point.begin(), with_point.end(), ',', '.');
      entry = with_point;
    }
    *codes[k] = coded(entry, khz_columns[k], kinds[k], row);
  }
}

// cells needs at least three entries: Frequency, Duplex and Offset.
void code_chirp_row(const std::vector<RowCell>& cells, std::size_t cell_count, RowCodes& row) {
  const std::optional<std::int64_t> receive = hertz(cells[0], chirp_columns[0], cell_count, row);
  row.rx_code = receive ? coded(khz_text(*receive), chirp_columns[0], Kind::receive, row) : placeholder(Kind::receive);

  std::optional<Duplex> duplex;
  if (const std::string_view* text = usable(cells[1], chirp_columns[1], cell_count, row)) {
    duplex = read_duplex(*text);
    if (!duplex) {
      RowProblem& problem = row.problems.emplace_back();
      problem.kind = RowProblem::Kind::unknown_duplex;
      problem.column = chirp_columns[1];
      problem.cell = *text;
    }
  }
  // An unreadable duplex is empty, which does not equal off, so it goes on to the placeholder
  // below. The empty code is assigned because row may still hold the previous row's.
  if (duplex == Duplex::off) {
    row.tx_code = CodeText{};
    return;
  }

  std::optional<std::int64_t> offset;
  // An offset the duplex does not use is left unread, so nonsense in it adds no problem.
  if (duplex && uses_offset(*duplex)) offset = hertz(cells[2], chirp_columns[2], cell_count, row);
  // Only the parts this duplex uses have to be there. When one is not, its problem has been added
  // above, and the placeholder needs none of its own.
  const bool known = duplex && (!uses_receive(*duplex) || receive) && (!uses_offset(*duplex) || offset);
  // The zeros stand in only for parts the duplex does not use. The column is empty because this
  // frequency is computed rather than read from one cell.
  row.tx_code =
      known ? coded(khz_text(transmit_hertz(*duplex, receive.value_or(0), offset.value_or(0))), std::string_view{},
                    Kind::transmit, row)
            : placeholder(Kind::transmit);
}

}  // namespace

// Only the problems are cleared here, since both branches assign both codes on every path.
void code_row(const ListShape& shape, const std::vector<RowCell>& cells, std::size_t cell_count, RowCodes& row) {
  row.problems.clear();
  if (shape.kind == ListShape::Kind::chirp) {
    code_chirp_row(cells, cell_count, row);
  } else {
    code_khz_row(cells, cell_count, row);
  }
}

}  // namespace zelvo::cli
