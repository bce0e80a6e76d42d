#pragma once

#include <array>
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

// A frequency code or placeholder code held by value: its eight UTF-16
// units, nothing allocated.
struct FixedCode {
  std::array<char16_t, 8> units{};

  constexpr std::u16string_view text() const { return {units.data(), units.size()}; }
  constexpr operator std::u16string_view() const { return text(); }
  friend constexpr bool operator==(const FixedCode&, const FixedCode&) = default;
  friend constexpr bool operator==(const FixedCode& code, std::u16string_view text) { return code.text() == text; }
};

// A frequency code, or the placeholder code together with why.
struct Encoded {
  FixedCode code;
  std::optional<Refusal> refusal;  // empty when code is a frequency code
};

// The placeholder code of a kind: "FF*5**0*" or "FF*6**0*".
std::u16string placeholder_code(Kind kind);

// Encodes one entry text, allocating nothing. frequency_code(entry, kind) is
// the text of its code.
Encoded encode(std::u16string_view entry, Kind kind);
// The same answer for an entry of plain ASCII digits, with at most one
// point and at most 15 characters ("430000", "430012.5"), given as bytes:
// what encode gives for the same characters in UTF-16, without making UTF-16
// of them first. Nothing for any other text, which then needs the UTF-16
// form.
std::optional<Encoded> encode(std::string_view plain_ascii, Kind kind);

}  // namespace zelvo
