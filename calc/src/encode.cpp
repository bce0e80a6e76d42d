#include "zelvo/encode.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "binary_digits.hpp"
#include "conversions.hpp"
#include "digit_text.hpp"
#include "number_reading.hpp"

namespace zelvo {
namespace {

constexpr std::size_t code_digits = 16;

// The hexadecimal digit of each value a group of four binary digits can
// hold, made as the code is defined: the last four of the 16 binary digits
// of the value (bin, zeros put in front, mid), turned by fz into the decimal
// text of their reversed value and that by hex_text into one digit, as its
// ASCII byte. Evaluated while compiling.
constexpr std::array<char, 16> nibble_digits = [] {
  std::array<char, 16> digits{};
  for (std::size_t v = 0; v < digits.size(); ++v) {
    const DigitText bits = bin(static_cast<double>(v));
    std::array<char16_t, code_digits> padded{};
    for (std::size_t i = 0; i < code_digits; ++i) {
      const std::size_t zeros = code_digits - bits.size;
      padded[i] = i < zeros ? u'0' : bits.units[i - zeros];
    }
    const std::u16string_view text(padded.data(), padded.size());
    const std::optional<DigitText> h = hex_text(fz(mid(text, code_digits - 3, 4)));
    digits[v] = h && h->size == 1 && h->units[0] < 0x80 ? static_cast<char>(h->units[0]) : '?';
  }
  return digits;
}();
// Each is one hexadecimal digit, or the build stops here.
static_assert([] {
  for (const char c : nibble_digits) {
    if (std::string_view("0123456789ABCDEF").find(c) == std::string_view::npos) return false;
  }
  return true;
}());

}  // namespace

// Keeps the external linkage of its declaration in the header.
constexpr detail::DigitPairs detail::digit_pairs = [] {
  DigitPairs t;
  for (std::size_t v = 0; v < t.size(); ++v) {
    t[v] = std::bit_cast<std::uint32_t>(std::array<char, 4>{nibble_digits[v >> 4], 0, 0, nibble_digits[v & 0xFU]});
  }
  return t;
}();

namespace {

using detail::code_of_steps;
using detail::highest_steps;
using detail::lowest_steps;

// The worked example: 15400 steps give FFC54301; every step count is
// checked against the definition by the tests.
static_assert(code_of_steps(15400, Kind::receive) == "FFC54301");

Encoded refuse(Kind kind, Refusal refusal) { return {placeholder_code(kind), refusal}; }

// Why value, an entry in the band, is off the step, and its neighbours.
// rounded is the whole number nearest to value - offset (the receive offset
// or 0, both multiples of 25) and no multiple of 25 itself; no multiple lies
// between the two either (value - offset would round to it), so both have
// the same neighbours. The band ends are multiples, so the neighbours stay
// inside.
Refusal off_step(double value, std::int32_t rounded, std::int32_t offset) {
  const std::int32_t below = rounded / step_khz * step_khz + offset;
  return {Refusal::Reason::off_step, value, below, below + step_khz};
}

// The code of the frequency f read from an entry, or the placeholder and
// why. Number is double, or std::int64_t for the whole number of an entry
// of plain digits.
template <typename Number>
Encoded encode_number(Number f, Kind kind) {
  const auto value = static_cast<double>(f);
  // The band is tested on the frequency as entered, before the offset.
  if (f < band_low_khz || f > band_high_khz) return refuse(kind, {Refusal::Reason::outside_band, value});
  const std::int32_t offset = kind == Kind::receive ? receive_offset_khz : 0;
  f -= offset;

  // In the band the rounded value always fits in 32 bits.
  const std::optional<std::int32_t> rounded = round_half_even(f);
  if (!rounded) return refuse(kind, {Refusal::Reason::outside_band, value});  // unreachable
  if (*rounded % step_khz != 0) return refuse(kind, off_step(value, *rounded, offset));

  // x = f / 25, the step count, is not rounded here: bin rounds it itself on
  // its first pass, so an entry within half a kHz of a step is coded as that
  // step, and from there on bin works on that whole number alone. As f lies
  // within 1/2 of rounded, a multiple of 25, x lies within 1/50 of
  // rounded / 25, and that is the whole number bin's rounding gives. Its 16
  // digits, zeros in front, are the number's 16 bits; mid takes them four at
  // a time from the most significant, and each group gives its digit.
  const std::int32_t whole = *rounded / step_khz;
  if (whole < lowest_steps || whole > highest_steps) {
    return refuse(kind, {Refusal::Reason::outside_band, value});  // unreachable
  }
  return {code_of_steps(static_cast<std::uint32_t>(whole), kind), std::nullopt};
}

}  // namespace

// The step count by the test every accepted six-digit entry takes, the
// refusal by the general one.
Encoded detail::encode_whole(std::int64_t khz, Kind kind) {
  if (khz >= 0 && khz <= band_high_khz) {
    if (const std::optional<std::uint32_t> steps = accepted_steps(static_cast<std::uint32_t>(khz), kind)) {
      return {code_of_steps(*steps, kind), std::nullopt};
    }
  }
  return encode_number(khz, kind);
}

Encoded detail::encode_in_full(std::u16string_view entry, Kind kind) {
  // Nearly every entry is a plain number, most of them whole: the whole
  // number is exactly the double it reads as, and the same checks run on it
  // without conversions.
  if (const std::optional<PlainNumber> plain = plain_number(entry)) {
    return plain->decimals == 0 ? detail::encode_whole(plain->digits, kind) : encode_number(plain->value(), kind);
  }
  const NumberReading reading = read_number_in_full(entry);
  switch (reading.outcome) {
    case NumberReading::Outcome::no_number:
      return refuse(kind, {Refusal::Reason::no_number});
    case NumberReading::Outcome::too_large:
      return refuse(kind, {Refusal::Reason::too_large});
    case NumberReading::Outcome::number:
      break;
  }
  return encode_number(reading.value, kind);
}

std::optional<Encoded> detail::encode_ascii_in_full(std::string_view entry, Kind kind) {
  // The same steps as the UTF-16 form takes for a plain number, written out
  // in both: a helper of their own would cost every UTF-16 entry a call.
  const std::optional<PlainNumber> plain = plain_number(entry);
  if (!plain) return std::nullopt;
  return plain->decimals == 0 ? detail::encode_whole(plain->digits, kind) : encode_number(plain->value(), kind);
}

std::u16string frequency_code(std::u16string_view entry, Kind kind) { return encode(entry, kind).code.units(); }

}  // namespace zelvo
