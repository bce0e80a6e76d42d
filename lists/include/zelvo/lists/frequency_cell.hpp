#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a frequency cell of a channel list holds: a number in MHz read to
// the hertz, and how a row gives its transmit frequency. Texts in, values
// out.
namespace zelvo::lists {

// ASCII letters in lower case; every other byte as it is.
inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The unit a frequency is written in.
enum class Unit { khz, mhz };

// The decimals that reach 1 Hz in a unit, and the most digits before the
// point (a frequency below 10^15 Hz either way).
constexpr int unit_decimals(Unit unit) { return unit == Unit::mhz ? 6 : 3; }
constexpr int unit_digits(Unit unit) { return unit == Unit::mhz ? 9 : 12; }

// A unit written after a number or in a header name: "MHz" or "kHz", in
// any case, blanks around passed over; nothing for any other text.
std::optional<Unit> read_unit(std::string_view text);

// Frequencies written as decimal digits in a unit, as channel-list exports
// hold them. They are read digit by digit into whole hertz, never through
// a floating-point multiply, so 446.025 MHz is exactly 446025 kHz.
struct MhzReading {
  enum class Outcome {
    hertz,         // hertz holds the frequency
    empty,         // nothing but blanks
    not_a_number,  // not digits with at most one "." or "," between them
    too_precise,   // a nonzero digit past the unit's last decimal (below 1 Hz)
    too_large,     // more than the unit's digits before the point
  };
  Outcome outcome = Outcome::empty;
  std::int64_t hertz = 0;
  Unit unit = Unit::mhz;  // the unit it was read in
};

inline constexpr int max_mhz_decimals = unit_decimals(Unit::mhz);
inline constexpr int max_mhz_digits = unit_digits(Unit::mhz);

// Blanks around the number (zelvo::is_blank, as around an entry) are passed
// over; no sign, no exponent. "434,425" reads as 434.425.
MhzReading read_decimal(std::string_view text, Unit unit);
inline MhzReading read_mhz(std::string_view text) { return read_decimal(text, Unit::mhz); }

// The number of a cell and the unit written after it ("446.025 MHz",
// "600 kHz"), or the whole cell and no unit.
struct UnitSplit {
  std::string_view number;
  std::optional<Unit> unit;
};
UnitSplit split_unit(std::string_view cell);

// A frequency cell: digits in the unit written after them, or else in
// column_unit.
MhzReading read_frequency(std::string_view cell, Unit column_unit);

// The text of a frequency in hertz in a unit, no more decimals than it
// needs: "446025", "446012.5", "-1000" in kHz; "446.025" in MHz.
std::string decimal_text(std::int64_t hertz, Unit unit);
// As an entry box would hold it.
inline std::string khz_text(std::int64_t hertz) { return decimal_text(hertz, Unit::khz); }

// How a row gives its transmit frequency from the receive frequency and an
// offset: CHIRP's Duplex, Icom's Dup, the Offset Direction of other
// exports; the words for each are in vocabulary.hpp.
enum class Duplex {
  same,   // transmit on the receive frequency
  plus,   // receive frequency plus the offset
  minus,  // receive frequency minus the offset
  split,  // the offset is the transmit frequency itself
  off,    // no transmit frequency
};

// A duplex cell read by duplex_words, case-insensitively, blanks around
// passed over, "off" as off (what the column says it means); nothing for
// any other text.
std::optional<Duplex> read_duplex(std::string_view text, Duplex off);

bool uses_receive(Duplex duplex);
bool uses_offset(Duplex duplex);

// The transmit frequency in hertz; not for Duplex::off.
std::int64_t transmit_hertz(Duplex duplex, std::int64_t receive_hertz, std::int64_t offset_hertz);

}  // namespace zelvo::lists
