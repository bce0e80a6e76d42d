#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "zelvo/digit_words.hpp"
#include "zelvo/fixed_code.hpp"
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
struct Encoded {
  FixedCode code;
  std::optional<Refusal> refusal;  // empty when code is a frequency code
};

// Encodes one entry text, allocating nothing. frequency_code(entry, kind) is
// the text of its code. Defined below: nearly every entry takes the short
// way, in the caller, and the rest the way through encode_in_full.
Encoded encode(std::u16string_view entry, Kind kind);
// The same answer for an entry of plain ASCII digits, with at most one
// point and at most 15 characters ("430000", "430012.5"), given as bytes:
// what encode gives for the same characters in UTF-16, without making UTF-16
// of them first. Nothing for any other text, which then needs the UTF-16
// form. Defined below, with the same short way.
std::optional<Encoded> encode(std::string_view plain_ascii, Kind kind);

namespace detail {

// Every step count an accepted entry can have: receive 14200 to 19000,
// transmit 16000 to 20800, all within 16 binary digits.
inline constexpr std::int32_t lowest_steps = (band_low_khz - receive_offset_khz) / step_khz;
inline constexpr std::int32_t highest_steps = band_high_khz / step_khz;
static_assert(band_low_khz % step_khz == 0 && band_high_khz % step_khz == 0 && receive_offset_khz % step_khz == 0);
static_assert(highest_steps < (1 << 16));

// The inverse of the step modulo 2^32: a multiple of the step times it is
// its quotient, and any other number times it lies above every quotient of
// a number below 2^32 (the two would be the same number otherwise).
inline constexpr std::uint32_t step_inverse = [] {
  auto x = static_cast<std::uint32_t>(step_khz);  // right in the last 3 bits; each round doubles them
  for (int round = 0; round < 4; ++round) x *= 2U - static_cast<std::uint32_t>(step_khz) * x;
  return x;
}();
static_assert(static_cast<std::uint32_t>(step_khz) * step_inverse == 1U);

// The step count of a whole frequency in kHz that is accepted, in the band
// and on a step; nothing for any other. One multiplication divides by the
// step and takes every number off it out of the band's step counts, so one
// comparison tests both.
constexpr std::optional<std::uint32_t> accepted_steps(std::uint32_t khz, Kind kind) {
  constexpr std::uint32_t band_low_steps = band_low_khz / step_khz, band_high_steps = band_high_khz / step_khz;
  const std::uint32_t quotient = khz * step_inverse;
  if (quotient - band_low_steps > band_high_steps - band_low_steps) return std::nullopt;
  return kind == Kind::receive ? quotient - receive_offset_khz / step_khz : quotient;
}

constexpr char kind_digit(Kind kind) { return kind == Kind::receive ? '5' : '6'; }

// The code is "FF" H0 K H2 H1 "0" H3, Hn the digit of the step count's
// nibble n from the most significant. Each byte of the step count gives two
// digits that stand three places apart, H0 and H1 from place 2, H2 and H3
// from place 4: one table gives them for any byte as four bytes in text
// order, the two between them empty, and a code is two lookups put together
// with the rest.
using DigitPairs = std::array<std::uint32_t, 256>;
// Made from the code's definition while the library is compiled.
extern const DigitPairs digit_pairs;

// The four bytes of an entry of digit_pairs at places place (0 to 4) to
// place + 3 of a code's word.
constexpr std::uint64_t four_at(std::uint32_t four, std::size_t place) {
  const std::size_t shift = std::endian::native == std::endian::little ? 8 * place : 8 * (4 - place);
  return std::uint64_t{four} << shift;
}

constexpr FixedCode code_of_steps(std::uint32_t steps, Kind kind) {
  constexpr auto byte_at = FixedCode::byte_at;
  return FixedCode::from_word(byte_at('F', 0) | byte_at('F', 1) | byte_at(kind_digit(kind), 3) | byte_at('0', 6) |
                              four_at(digit_pairs[(steps >> 8) & 0xFFU], 2) | four_at(digit_pairs[steps & 0xFFU], 4));
}

// encode of a whole number read from an entry, of any entry, and of any
// bytes.
Encoded encode_whole(std::int64_t khz, Kind kind);
Encoded encode_in_full(std::u16string_view entry, Kind kind);
std::optional<Encoded> encode_ascii_in_full(std::string_view entry, Kind kind);

}  // namespace detail

// The placeholder code of a kind: "FF*5**0*" or "FF*6**0*".
constexpr FixedCode placeholder_code(Kind kind) {
  constexpr FixedCode receive("FF*5**0*"), transmit("FF*6**0*");  // made while compiling
  return kind == Kind::receive ? receive : transmit;
}

inline Encoded encode(std::u16string_view entry, Kind kind) {
  std::uint32_t khz = 0;
  if (read_six_digits(entry, khz)) {
    if (const std::optional<std::uint32_t> steps = detail::accepted_steps(khz, kind)) {
      return {detail::code_of_steps(*steps, kind), std::nullopt};
    }
    return detail::encode_whole(khz, kind);  // why it is refused, without reading it again
  }
  return detail::encode_in_full(entry, kind);
}

// Put in where it is called: a caller that codes entry after entry paid
// more for the call, and for its answer returned through memory, than for
// its work.
[[gnu::always_inline]] inline std::optional<Encoded> encode(std::string_view plain_ascii, Kind kind) {
  std::uint32_t khz = 0;
  if (read_six_digits(plain_ascii, khz)) {
    if (const std::optional<std::uint32_t> steps = detail::accepted_steps(khz, kind)) {
#if __cpp_aggregate_paren_init >= 201902L
      // Made in place: an Encoded made first and then copied in goes
      // through memory.
      return std::optional<Encoded>(std::in_place, detail::code_of_steps(*steps, kind), std::nullopt);
#else
      return Encoded{detail::code_of_steps(*steps, kind), std::nullopt};
#endif
    }
    return detail::encode_whole(khz, kind);
  }
  return detail::encode_ascii_in_full(plain_ascii, kind);
}

}  // namespace zelvo
