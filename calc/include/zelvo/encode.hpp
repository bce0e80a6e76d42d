#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zelvo/frequency_code.hpp"

namespace zelvo {

// The accepted band in kHz, both ends included, and the channel step.
inline constexpr std::int32_t band_low_khz = 400000;
inline constexpr std::int32_t band_high_khz = 520000;
inline constexpr std::int32_t step_khz = 25;
// Taken off a receive frequency, after the band check, before counting steps.
inline constexpr std::int32_t receive_offset_khz = 45000;

// Why an entry gives the placeholder code instead of a frequency code.
struct Refusal {
  enum class Reason {
    no_number,     // the entry does not start with a number
    too_large,     // the number does not fit in a double
    outside_band,  // value lies outside band_low_khz..band_high_khz
    off_step,      // value is in the band but not on a 25 kHz step
  };
  Reason reason = Reason::no_number;
  double value = 0.0;          // the number read (outside_band, off_step)
  std::int32_t below_khz = 0;  // off_step: nearest accepted frequency below
  std::int32_t above_khz = 0;  // off_step: nearest accepted frequency above
};

// A frequency code, or the placeholder code together with why.
struct Encoding {
  std::u16string code;
  std::optional<Refusal> refusal;  // empty when code is a frequency code
};

// The placeholder code of a kind: "FF*5**0*" or "FF*6**0*".
std::u16string placeholder_code(Kind kind);

// Encodes one entry text; frequency_code(entry, kind) is encode(entry, kind).code.
Encoding encode(std::u16string_view entry, Kind kind);

}  // namespace zelvo
