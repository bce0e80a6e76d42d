#include "list_shape.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "channel_list.hpp"
#include "messages.hpp"
#include "text_encoding.hpp"
#include "zelvo/encode.hpp"

namespace zelvo::cli {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

MhzReading read_mhz(std::string_view text) {
  using Outcome = MhzReading::Outcome;
  text = trim_blanks(text);
  if (text.empty()) return {Outcome::empty};

  const std::size_t point = text.find_first_of(".,");
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return {Outcome::not_a_number};
  for (const std::string_view part : {whole, fraction}) {
    for (const char c : part) {
      if (!is_digit(c)) return {Outcome::not_a_number};
    }
  }

  std::int64_t hertz = 0;
  int significant = 0;
  for (const char c : whole) {
    if (significant == 0 && c == '0') continue;
    if (++significant > max_mhz_digits) return {Outcome::too_large};
    hertz = hertz * 10 + (c - '0');
  }
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    const int digit = fraction[i] - '0';
    if (i < max_mhz_decimals) {
      hertz = hertz * 10 + digit;
    } else if (digit != 0) {
      return {Outcome::too_precise};
    }
  }
  for (std::size_t i = fraction.size(); i < max_mhz_decimals; ++i) hertz *= 10;
  return {Outcome::hertz, hertz};
}

std::string khz_text(std::int64_t hertz) {
  std::string text = hertz < 0 ? "-" : "";
  // Negated as unsigned so that no value can overflow.
  const std::uint64_t magnitude = hertz < 0 ? 0 - static_cast<std::uint64_t>(hertz) : static_cast<std::uint64_t>(hertz);
  text += std::to_string(magnitude / 1000);
  std::uint64_t rest = magnitude % 1000;
  if (rest != 0) {
    std::string decimals = std::to_string(rest);
    decimals.insert(0, 3 - decimals.size(), '0');
    while (decimals.back() == '0') decimals.pop_back();
    text += '.';
    text += decimals;
  }
  return text;
}

std::optional<Duplex> read_duplex(std::string_view text) {
  std::string lower(trim_blanks(text));
  for (char& c : lower) c = ascii_lower(c);
  if (lower.empty()) return Duplex::same;
  if (lower == "+") return Duplex::plus;
  if (lower == "-") return Duplex::minus;
  if (lower == "split") return Duplex::split;
  if (lower == "off") return Duplex::off;
  return std::nullopt;
}

bool uses_receive(Duplex duplex) { return duplex == Duplex::same || duplex == Duplex::plus || duplex == Duplex::minus; }

bool uses_offset(Duplex duplex) { return duplex == Duplex::plus || duplex == Duplex::minus || duplex == Duplex::split; }

std::int64_t transmit_hertz(Duplex duplex, std::int64_t receive_hertz, std::int64_t offset_hertz) {
  switch (duplex) {
    case Duplex::plus:
      return receive_hertz + offset_hertz;
    case Duplex::minus:
      return receive_hertz - offset_hertz;
    case Duplex::split:
      return offset_hertz;
    case Duplex::same:
    case Duplex::off:
      break;
  }
  return receive_hertz;
}

namespace {

bool same_name(std::string_view field, std::string_view name) {
  field = trim_blanks(field);
  if (field.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (ascii_lower(field[i]) != ascii_lower(name[i])) return false;
  }
  return true;
}

template <std::size_t N>
void note(std::array<std::optional<std::size_t>, N>& found, const std::array<std::string_view, N>& names,
          const CsvField& field) {
  for (std::size_t k = 0; k < N; ++k) {
    if (!found[k] && same_name(field.value, names[k])) found[k] = field.index;
  }
}

template <std::size_t N>
std::optional<std::string> missing(const std::array<std::optional<std::size_t>, N>& found,
                                   const std::array<std::string_view, N>& names) {
  std::string list;
  for (std::size_t k = 0; k < N; ++k) {
    if (found[k]) continue;
    if (!list.empty()) list += "、";
    list += names[k];
  }
  if (list.empty()) return std::nullopt;
  return list;
}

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
  if (field.cut) return;
  if (field.index == 0) location_first_ = same_name(field.value, "Location");
  note(khz_, khz_columns, field);
  note(chirp_, chirp_columns, field);
  note(codes_, code_columns, field);
}

std::variant<ListShape, std::string> HeaderScan::result(std::string_view separator) const {
  const bool chirp = location_first_;
  const auto absent = chirp ? missing(chirp_, chirp_columns) : missing(khz_, khz_columns);
  if (absent) return unknown_header_message(chirp, *absent, first_cells_, cells_, separator);
  ListShape found = chirp ? shape(ListShape::Kind::chirp, chirp_) : shape(ListShape::Kind::khz, khz_);
  if (codes_[0] && codes_[1]) found.codes = std::array{*codes_[0], *codes_[1]};
  return found;
}

namespace {

// Codes and placeholders are ASCII.
CodeText code_text(std::u16string_view code) {
  CodeText text;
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
  EntryCode result{code_text(encoding.code), std::nullopt};
  if (encoding.refusal) result.why = refusal_message(kind, *encoding.refusal, entry);
  return result;
}

namespace {

// A cell's text, or nothing with the reason added to the row's problems.
const std::string_view* usable(const RowCell& cell, std::string_view column, std::size_t cell_count, RowCodes& row) {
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

CodeText placeholder(Kind kind) { return code_text(placeholder_code(kind)); }

CodeText coded(std::string_view entry, Kind kind, RowCodes& row) {
  EntryCode code = code_entry(entry, kind);
  if (code.why) row.problems.push_back(std::move(*code.why));
  return code.code;
}

std::optional<std::int64_t> hertz(const RowCell& cell, std::string_view column, std::size_t cell_count, RowCodes& row) {
  const std::string_view* text = usable(cell, column, cell_count, row);
  if (!text) return std::nullopt;
  const MhzReading reading = read_mhz(*text);
  if (reading.outcome != MhzReading::Outcome::hertz) {
    row.problems.push_back(unreadable_mhz_message(column, *text, reading.outcome));
    return std::nullopt;
  }
  return reading.hertz;
}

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
    std::string with_point;
    if (entry.find(',') != std::string_view::npos) {
      with_point = entry;
      std::replace(with_point.begin(), with_point.end(), ',', '.');
      entry = with_point;
    }
    *codes[k] = coded(entry, kinds[k], row);
  }
}

void code_chirp_row(const std::vector<RowCell>& cells, std::size_t cell_count, RowCodes& row) {
  const std::optional<std::int64_t> receive = hertz(cells[0], chirp_columns[0], cell_count, row);
  row.rx_code = receive ? coded(khz_text(*receive), Kind::receive, row) : placeholder(Kind::receive);

  std::optional<Duplex> duplex;
  if (const std::string_view* text = usable(cells[1], chirp_columns[1], cell_count, row)) {
    duplex = read_duplex(*text);
    if (!duplex) row.problems.push_back(unknown_duplex_message(*text));
  }
  if (duplex == Duplex::off) {
    row.tx_code = CodeText{};
    return;
  }

  std::optional<std::int64_t> offset;
  if (duplex && uses_offset(*duplex)) offset = hertz(cells[2], chirp_columns[2], cell_count, row);
  const bool known = duplex && (!uses_receive(*duplex) || receive) && (!uses_offset(*duplex) || offset);
  row.tx_code =
      known ? coded(khz_text(transmit_hertz(*duplex, receive.value_or(0), offset.value_or(0))), Kind::transmit, row)
            : placeholder(Kind::transmit);
}

}  // namespace

void code_row(const ListShape& shape, const std::vector<RowCell>& cells, std::size_t cell_count, RowCodes& row) {
  row.problems.clear();
  if (shape.kind == ListShape::Kind::chirp) {
    code_chirp_row(cells, cell_count, row);
  } else {
    code_khz_row(cells, cell_count, row);
  }
}

}  // namespace zelvo::cli
