/*
 * Reads frequency text into whole hertz and writes hertz back as decimal text, using integers
 * throughout so that no digit is lost to rounding. A cell passes through split_unit, which takes a
 * trailing unit off, and then read_decimal, which scales the number by that unit or the column's.
 * The remaining functions tell how a Duplex combines the receive and offset values.
 */
#include "zelvo/lists/frequency_cell.hpp"

#include <cstdint>
#include <optional>
#include <string>

#include "zelvo/blank.hpp"

namespace zelvo::lists {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<Unit> read_unit(std::string_view text) {
  text = trim_blanks(text);
  if (text.size() != 3 || ascii_lower(text[1]) != 'h' || ascii_lower(text[2]) != 'z') return std::nullopt;
  if (text[0] == 'M' || text[0] == 'm') return Unit::mhz;
  if (text[0] == 'k' || text[0] == 'K') return Unit::khz;
  return std::nullopt;
}

// A cell "145.5 MHz" splits into "145.5 " and mhz; read_decimal trims the blank left behind. With
// no unit found the whole cell comes back as the number.
UnitSplit split_unit(std::string_view cell) {
  const std::string_view text = trim_blanks(cell);
  if (text.size() >= 3) {
    if (const std::optional<Unit> unit = read_unit(text.substr(text.size() - 3))) {
      return {text.substr(0, text.size() - 3), unit};
    }
  }
  return {cell, std::nullopt};
}

MhzReading read_frequency(std::string_view cell, Unit column_unit) {
  const UnitSplit split = split_unit(cell);
  return read_decimal(split.number, split.unit.value_or(column_unit));
}

MhzReading read_decimal(std::string_view text, Unit unit) {
  using Outcome = MhzReading::Outcome;
  const int decimals = unit_decimals(unit);
  const int digits = unit_digits(unit);
  text = trim_blanks(text);
  if (text.empty()) return {Outcome::empty, 0, unit};

  // The first point or comma is the decimal mark. A second one lands in the fraction and fails the
  // digit check, so "1,234.5" is not_a_number, as is a signed value.
  const std::size_t point = text.find_first_of(".,");
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return {Outcome::not_a_number, 0, unit};
  for (const std::string_view part : {whole, fraction}) {
    for (const char c : part) {
      if (!is_digit(c)) return {Outcome::not_a_number, 0, unit};
    }
  }

  std::int64_t hertz = 0;
  int significant = 0;
  for (const char c : whole) {
    // Leading zeros do not use up the digit limit, which keeps hertz bounded.
    if (significant == 0 && c == '0') continue;
    if (++significant > digits) return {Outcome::too_large, 0, unit};
    hertz = hertz * 10 + (c - '0');
  }
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    const int digit = fraction[i] - '0';
    if (i < static_cast<std::size_t>(decimals)) {
      hertz = hertz * 10 + digit;
    } else if (digit != 0) {
      // Digits past the unit's decimals may only be zeros; others are refused, not rounded.
      return {Outcome::too_precise, 0, unit};
    }
  }
  // With six decimals, "145.5" has reached 1455 here and five more zeros make it 145500000.
  for (std::size_t i = fraction.size(); i < static_cast<std::size_t>(decimals); ++i) hertz *= 10;
  return {Outcome::hertz, hertz, unit};
}

std::string decimal_text(std::int64_t hertz, Unit unit) {
  std::uint64_t scale = 1;
  for (int i = 0; i < unit_decimals(unit); ++i) scale *= 10;
  std::string text = hertz < 0 ? "-" : "";
  // Negated as unsigned so that no value can overflow.
  const std::uint64_t magnitude = hertz < 0 ? 0 - static_cast<std::uint64_t>(hertz) : static_cast<std::uint64_t>(hertz);
  text += std::to_string(magnitude / scale);
  if (const std::uint64_t rest = magnitude % scale; rest != 0) {
    std::string decimals = std::to_string(rest);
    // Restores zeros that to_string drops: at a scale of 1000000, 145025000 leaves 25000, padded
    // to "025000" and then trimmed to give "145.025".
    decimals.insert(0, static_cast<std::size_t>(unit_decimals(unit)) - decimals.size(), '0');
    while (decimals.back() == '0') decimals.pop_back();
    text += '.';
    text += decimals;
  }
  return text;
}

bool uses_receive(Duplex duplex) { return duplex == Duplex::same || duplex == Duplex::plus || duplex == Duplex::minus; }

bool uses_offset(Duplex duplex) { return duplex == Duplex::plus || duplex == Duplex::minus || duplex == Duplex::split; }

std::int64_t transmit_hertz(Duplex duplex, std::int64_t receive_hertz, std::int64_t offset_hertz) {
  switch (duplex) {
    case Duplex::plus:
      return receive_hertz + offset_hertz;
    case Duplex::minus:
      return receive_hertz - offset_hertz;
    // For split, the offset is itself the transmit frequency.
    case Duplex::split:
      return offset_hertz;
    case Duplex::same:
    case Duplex::off:
      break;
  }
  return receive_hertz;
}

}  // namespace zelvo::lists
