#include "zelvo/lists/list_shape.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "header_name.hpp"
#include "zelvo/blank.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/text/text_encoding.hpp"

namespace zelvo::lists {

using text::utf16_from_utf8;


HeaderName header_name(std::string_view cell) {
  std::string_view text = trim_blanks(cell);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = trim_blanks(text.substr(1, text.size() - 2));
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> brackets = {{
      {"(", ")"},
      {"\uFF08", "\uFF09"},  // full-width, as a Chinese input method types them
      {"[", "]"},
  }};
  for (const auto& [open, close] : brackets) {
    if (!text.ends_with(close)) continue;
    const std::size_t at = text.rfind(open);
    if (at == std::string_view::npos) continue;
    const std::string_view inside = text.substr(at + open.size(), text.size() - close.size() - at - open.size());
    if (const std::optional<Unit> unit = read_unit(inside)) return {trim_blanks(text.substr(0, at)), unit};
  }
  return {text, std::nullopt};
}

bool same_name(std::string_view field, std::string_view name) {
  if (field.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (ascii_lower(field[i]) != ascii_lower(name[i])) return false;
  }
  return true;
}

Encoded code_entry(std::string_view entry, Kind kind) {
  // Plain numbers, the usual entries, are coded from their bytes.
  const std::optional<Encoded> plain = encode(entry, kind);
  return plain ? *plain : encode(utf16_from_utf8(entry), kind);
}

namespace {

RowProblem& add_problem(RowCodes& row, RowProblem::Kind kind, std::string_view column) {
  RowProblem& problem = row.problems.emplace_back();
  problem.kind = kind;
  problem.column = column;
  return problem;
}

}  // namespace

void add_khz_refusal(std::string_view cell, std::string entry, std::string_view column, Kind kind,
                     const Refusal& refusal, RowCodes& row) {
  if (refusal.reason == Refusal::Reason::outside_band && refusal.value >= band_low_khz / 1000.0 &&
      refusal.value <= band_high_khz / 1000.0) {
    RowProblem& problem = add_problem(row, RowProblem::Kind::looks_like_mhz, column);
    problem.cell = cell;
    problem.entry = kind;
    problem.number = read_decimal(split_unit(cell).number, Unit::khz);
    if (const MhzReading mhz = read_decimal(split_unit(cell).number, Unit::mhz); mhz.outcome == MhzReading::Outcome::hertz) {
      problem.other = mhz.hertz;
    }
    return;
  }
  RowProblem& problem = add_problem(row, RowProblem::Kind::refused, column);
  problem.cell = std::move(entry);
  problem.entry = kind;
  problem.refusal = refusal;
}

namespace {

// A cell's text, or nothing with the reason added to the row's problems.
const std::string_view* usable(const RowCell& cell, std::string_view column, std::size_t cell_count, RowCodes& row) {
  if (!cell.present) {
    add_problem(row, RowProblem::Kind::missing_cell, column).cells = cell_count;
    return nullptr;
  }
  if (cell.cut) {
    add_problem(row, RowProblem::Kind::cut_cell, column).cell = cell.text;
    return nullptr;
  }
  return &cell.text;
}

bool in_band_as_khz(std::int64_t hertz) {
  return hertz >= std::int64_t{band_low_khz} * 1'000'000 && hertz <= std::int64_t{band_high_khz} * 1'000'000;
}

// The code of a frequency read from its digits; cell is the text it was
// read from, for a hint when it looks written in kHz in an MHz column.
FixedCode code_hertz(const MhzReading& reading, std::string_view cell, std::string_view column, Kind kind,
                     RowCodes& row) {
  const std::string entry = khz_text(reading.hertz);
  const Encoded code = code_entry(entry, kind);
  if (!code.refusal) return code.code;
  if (reading.unit == Unit::mhz && in_band_as_khz(reading.hertz)) {
    RowProblem& problem = add_problem(row, RowProblem::Kind::looks_like_khz, column);
    problem.cell = cell;
    problem.number = reading;
    problem.other = reading.hertz / 1000;
    problem.entry = kind;
    return code.code;
  }
  RowProblem& problem = add_problem(row, RowProblem::Kind::refused, column);
  problem.cell = entry;
  problem.entry = kind;
  problem.refusal = *code.refusal;
  return code.code;
}

// A kHz cell read as the window reads an entry. A comma in it is a decimal
// comma: a comma list has it quoted, a semicolon or tab list as it is.
FixedCode code_khz_entry(std::string_view cell, std::string_view column, Kind kind, RowCodes& row) {
  std::string entry(cell);
  std::replace(entry.begin(), entry.end(), ',', '.');
  const Encoded code = code_entry(entry, kind);
  if (code.refusal) add_khz_refusal(cell, std::move(entry), column, kind, *code.refusal, row);
  return code.code;
}

// A frequency cell read in its unit, or nothing with the reason added.
std::optional<MhzReading> hertz(const ListShape& shape, Role role, const RowCell& cell, std::size_t cell_count,
                                RowCodes& row) {
  const std::string_view column = shape.names[static_cast<std::size_t>(role)];
  const std::string_view* text = usable(cell, column, cell_count, row);
  if (!text) return std::nullopt;
  const MhzReading reading = read_frequency(*text, shape.units[static_cast<std::size_t>(role)]);
  if (reading.outcome != MhzReading::Outcome::hertz) {
    RowProblem& problem = add_problem(row, RowProblem::Kind::unreadable_number, column);
    problem.cell = *text;
    problem.number = reading;
    return std::nullopt;
  }
  return reading;
}

// The code of a receive or transmit cell of its own column.
FixedCode code_cell(const ListShape& shape, Role role, const RowCell& cell, std::size_t cell_count, Kind kind,
                    RowCodes& row) {
  const std::size_t k = static_cast<std::size_t>(role);
  const std::string_view* text = usable(cell, shape.names[k], cell_count, row);
  if (!text) return placeholder_code(kind);
  if (shape.entries[k] && split_unit(*text).unit.value_or(shape.units[k]) == Unit::khz) {
    return code_khz_entry(*text, shape.names[k], kind, row);
  }
  const std::optional<MhzReading> reading = hertz(shape, role, cell, cell_count, row);
  return reading ? code_hertz(*reading, *text, shape.names[k], kind, row) : placeholder_code(kind);
}

// A row whose transmit frequency comes from the receive frequency, a
// duplex and an offset.
void code_duplex_row(const ListShape& shape, const std::array<RowCell, role_count>& cells, std::size_t cell_count,
                     RowCodes& row) {
  const auto cell = [&](Role role) -> const RowCell& { return cells[static_cast<std::size_t>(role)]; };
  const std::string_view receive_name = shape.names[static_cast<std::size_t>(Role::receive)];
  const std::optional<MhzReading> receive = hertz(shape, Role::receive, cell(Role::receive), cell_count, row);
  row.rx_code = receive ? code_hertz(*receive, cell(Role::receive).text, receive_name, Kind::receive, row)
                        : placeholder_code(Kind::receive);

  std::optional<Duplex> duplex;
  const std::string_view duplex_name = shape.names[static_cast<std::size_t>(Role::duplex)];
  if (const std::string_view* text = usable(cell(Role::duplex), duplex_name, cell_count, row)) {
    duplex = read_duplex(*text, shape.duplex_off);
    if (!duplex) {
      RowProblem& problem = add_problem(row, RowProblem::Kind::unknown_duplex, duplex_name);
      problem.cell = *text;
      problem.off = shape.duplex_off;
    }
  }
  if (duplex == Duplex::off) {
    row.tx_code.reset();
    return;
  }

  std::optional<MhzReading> offset;
  if (duplex && uses_offset(*duplex)) offset = hertz(shape, Role::offset, cell(Role::offset), cell_count, row);
  const bool known = duplex && (!uses_receive(*duplex) || receive) && (!uses_offset(*duplex) || offset);
  if (!known) {
    row.tx_code = placeholder_code(Kind::transmit);
    return;
  }
  MhzReading transmit;
  transmit.outcome = MhzReading::Outcome::hertz;
  transmit.unit = Unit::khz;  // worked out, not written: no hint of units
  transmit.hertz = transmit_hertz(*duplex, receive ? receive->hertz : 0, offset ? offset->hertz : 0);
  row.tx_code = code_hertz(transmit, {}, {}, Kind::transmit, row);
}

}  // namespace

void code_row(const ListShape& shape, const std::array<RowCell, role_count>& cells, std::size_t cell_count,
              RowCodes& row) {
  row.problems.clear();
  const RowCell& receive = cells[static_cast<std::size_t>(Role::receive)];
  if (shape.empty_slots && receive.present && !receive.cut && trim_blanks(receive.text).empty()) {
    row.rx_code.reset();
    row.tx_code.reset();
    return;
  }
  if (!shape.at(Role::transmit)) {
    code_duplex_row(shape, cells, cell_count, row);
    return;
  }
  row.rx_code = code_cell(shape, Role::receive, receive, cell_count, Kind::receive, row);
  const RowCell& transmit = cells[static_cast<std::size_t>(Role::transmit)];
  if (shape.receive_only && transmit.present && !transmit.cut && trim_blanks(transmit.text).empty()) {
    row.tx_code.reset();
    return;
  }
  row.tx_code = code_cell(shape, Role::transmit, transmit, cell_count, Kind::transmit, row);
}

}  // namespace zelvo::lists
