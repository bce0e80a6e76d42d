#include "zelvo/lists/list_shape.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "zelvo/blank.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/text/text_encoding.hpp"

namespace zelvo::lists {

using text::utf16_from_utf8;

namespace {

// Every column name that is read, whichever format it belongs to.
enum Name : std::size_t {
  rx,
  tx,
  zh_rx,
  zh_tx,
  frequency,
  duplex,
  offset,
  receive_frequency,
  transmit_frequency,
  offset_direction,
  offset_frequency,
  rx_freq,
  tx_freq,
  rx_code,
  tx_code,
  name_count,
};
constexpr std::array<std::string_view, name_count> names = {
    "rx",     "tx",     "接收频率",          "发射频率",           "Frequency",        "Duplex",
    "Offset", "Receive Frequency", "Transmit Frequency", "Offset Direction", "Offset Frequency",
    "RX Freq", "TX Freq", code_columns[0], code_columns[1],
};

constexpr int none = -1;

// The names of a format's columns, by Role; none where it has no such
// column. The transmit frequency is the transmit column's, or else comes
// from the duplex and offset columns, where the format has them.
struct FormatColumns {
  ListFormat format;
  std::array<int, role_count> names;
  Unit unit;
  bool entries;
  bool empty_slots;
};

// In the order they are tried; CHIRP's, told by its first column, apart.
constexpr FormatColumns chirp_format = {ListFormat::chirp, {frequency, none, duplex, offset}, Unit::mhz, false, false};
constexpr std::array<FormatColumns, 4> other_formats = {{
    {ListFormat::khz, {rx, tx, none, none}, Unit::khz, true, false},
    {ListFormat::chinese, {zh_rx, zh_tx, none, none}, Unit::khz, true, false},
    {ListFormat::rt_systems,
     {receive_frequency, transmit_frequency, offset_direction, offset_frequency},
     Unit::mhz,
     false,
     true},
    {ListFormat::kg_uv, {rx_freq, tx_freq, none, none}, Unit::mhz, false, false},
}};

// A header cell as a name and the unit it gives in brackets after it.
struct HeaderName {
  std::string_view name;
  std::optional<Unit> unit;
};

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

}  // namespace

HeaderScan::HeaderScan() : seen_(name_count) {}

void HeaderScan::add(const CsvField& field) {
  ++cells_;
  if (first_cells_.size() < shown_cells) first_cells_.emplace_back(field.value);
  if (field.cut) return;
  const HeaderName name = header_name(field.value);
  if (field.index == 0) location_first_ = same_name(name.name, "Location");
  for (std::size_t k = 0; k < name_count; ++k) {
    if (!same_name(name.name, names[k])) continue;
    Seen& seen = seen_[k];
    if (!seen.first) {
      seen.first = field.index;
      seen.unit = name.unit;
    } else if (!seen.second) {
      seen.second = field.index;
    }
  }
}

HeaderProblem HeaderScan::problem(HeaderProblem::Kind kind, char separator, std::uint64_t line) const {
  HeaderProblem found;
  found.kind = kind;
  found.line = line;
  found.first_cells = first_cells_;
  found.cell_count = cells_;
  found.separator = separator;
  return found;
}

std::variant<ListShape, HeaderProblem> HeaderScan::result(char separator, std::uint64_t line) const {
  const auto has = [&](int name) { return name != none && seen_[static_cast<std::size_t>(name)].first.has_value(); };
  const auto role_name = [](const FormatColumns& f, Role role) { return f.names[static_cast<std::size_t>(role)]; };
  // The roles a format reads from this header, or nothing when it lacks one.
  const auto reads = [&](const FormatColumns& f) -> std::optional<std::array<bool, role_count>> {
    if (!has(role_name(f, Role::receive))) return std::nullopt;
    if (has(role_name(f, Role::transmit))) return std::array{true, true, false, false};
    if (has(role_name(f, Role::duplex)) && has(role_name(f, Role::offset))) return std::array{true, false, true, true};
    return std::nullopt;
  };

  const FormatColumns* chosen = nullptr;
  std::optional<std::array<bool, role_count>> roles;
  if (location_first_) {
    chosen = &chirp_format;
    roles = reads(chirp_format);
  } else {
    for (const FormatColumns& f : other_formats) {
      if ((roles = reads(f))) {
        chosen = &f;
        break;
      }
    }
    // None whole: the first that has any of its names is the one meant.
    for (const FormatColumns& f : other_formats) {
      if (chosen) break;
      if (std::any_of(f.names.begin(), f.names.end(), has)) chosen = &f;
    }
  }
  if (!chosen) return problem(HeaderProblem::Kind::no_columns, separator, line);
  if (!roles) {
    HeaderProblem missing = problem(HeaderProblem::Kind::missing_columns, separator, line);
    missing.format = chosen->format;
    for (const Role role : {Role::receive, Role::transmit, Role::duplex, Role::offset}) {
      const int name = role_name(*chosen, role);
      // A format with a transmit column is told only of that.
      const bool wanted = role == Role::receive || role == Role::transmit || role_name(*chosen, Role::transmit) == none;
      if (name != none && wanted && !has(name)) missing.missing.push_back(names[static_cast<std::size_t>(name)]);
    }
    return missing;
  }

  // A name given twice leaves it unknown which column was meant.
  std::vector<std::size_t> read_names = {rx_code, tx_code};
  for (std::size_t k = 0; k < role_count; ++k) {
    if ((*roles)[k]) read_names.push_back(static_cast<std::size_t>(chosen->names[k]));
  }
  for (const std::size_t name : read_names) {
    const Seen& seen = seen_[name];
    if (!seen.second) continue;
    HeaderProblem twice = problem(HeaderProblem::Kind::duplicate, separator, line);
    twice.format = chosen->format;
    twice.column = names[name];
    twice.columns[0] = *seen.first;
    twice.columns[1] = *seen.second;
    return twice;
  }
  if (has(rx_code) != has(tx_code)) {
    HeaderProblem lone = problem(HeaderProblem::Kind::lone_code, separator, line);
    lone.format = chosen->format;
    lone.column = names[has(rx_code) ? rx_code : tx_code];
    lone.missing = {names[has(rx_code) ? tx_code : rx_code]};
    return lone;
  }

  ListShape shape;
  shape.format = chosen->format;
  shape.entries = chosen->entries;
  shape.empty_slots = chosen->empty_slots;
  shape.cells = cells_;
  for (std::size_t k = 0; k < role_count; ++k) {
    if (chosen->names[k] == none) continue;
    const Seen& seen = seen_[static_cast<std::size_t>(chosen->names[k])];
    shape.names[k] = names[static_cast<std::size_t>(chosen->names[k])];
    shape.units[k] = seen.unit.value_or(chosen->unit);
    if (!(*roles)[k]) continue;
    shape.columns[k] = seen.first;
    shape.row_cells = std::max(shape.row_cells, *seen.first + 1);
  }
  if (has(rx_code)) shape.codes = std::array{*seen_[rx_code].first, *seen_[tx_code].first};
  return shape;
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
  if (shape.entries && split_unit(*text).unit.value_or(shape.units[k]) == Unit::khz) {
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
    duplex = read_duplex(*text);
    if (!duplex) add_problem(row, RowProblem::Kind::unknown_duplex, duplex_name).cell = *text;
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
  row.tx_code = code_cell(shape, Role::transmit, cells[static_cast<std::size_t>(Role::transmit)], cell_count,
                          Kind::transmit, row);
}

}  // namespace zelvo::lists
