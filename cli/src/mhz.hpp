#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Frequencies written in MHz, as channel-list exports hold them. They are
// read digit by digit into whole hertz, never through a floating-point
// multiply, so 446.025 MHz is exactly 446025 kHz.
namespace zelvo::cli {

struct MhzReading {
  enum class Outcome {
    hertz,         // hertz holds the frequency
    empty,         // nothing but blanks
    not_a_number,  // not digits with at most one "." or "," between them
    too_precise,   // a nonzero digit past the sixth decimal (below 1 Hz)
    too_large,     // more than max_mhz_digits digits before the point
  };
  Outcome outcome = Outcome::empty;
  std::int64_t hertz = 0;
};

inline constexpr int max_mhz_decimals = 6;
inline constexpr int max_mhz_digits = 9;

// Blanks (space, tab) around the number are passed over; no sign, no
// exponent. "434,425" reads as 434.425.
MhzReading read_mhz(std::string_view text);

// The kHz text of a frequency in hertz, as an entry box would hold it:
// "446025", "446012.5", "-1000".
std::string khz_text(std::int64_t hertz);

}  // namespace zelvo::cli
