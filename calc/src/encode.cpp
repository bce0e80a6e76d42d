#include "zelvo/encode.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "binary_digits.hpp"
#include "conversions.hpp"
#include "number_reading.hpp"

namespace zelvo {
namespace {

constexpr std::size_t code_digits = 16;

char16_t kind_digit(Kind kind) { return kind == Kind::receive ? u'5' : u'6'; }

Encoding refuse(Kind kind, Refusal refusal) { return {placeholder_code(kind), refusal}; }

Refusal off_step(double value) {
  // Every accepted frequency is a multiple of 25 kHz (the receive offset is
  // one too), and the band ends are multiples, so the neighbours stay inside.
  const auto below = static_cast<std::int32_t>(std::floor(value / step_khz)) * step_khz;
  return {Refusal::Reason::off_step, value, below, below + step_khz};
}

}  // namespace

std::u16string placeholder_code(Kind kind) {
  std::u16string code = u"FF*?**0*";
  code[3] = kind_digit(kind);
  return code;
}

Encoding encode(std::u16string_view entry, Kind kind) {
  const NumberReading reading = read_number(entry);
  switch (reading.outcome) {
    case NumberReading::Outcome::no_number:
      return refuse(kind, {Refusal::Reason::no_number});
    case NumberReading::Outcome::too_large:
      return refuse(kind, {Refusal::Reason::too_large});
    case NumberReading::Outcome::number:
      break;
  }

  // The band is tested on the frequency as entered, before the offset.
  double f = reading.value;
  if (f < band_low_khz || f > band_high_khz) {
    return refuse(kind, {Refusal::Reason::outside_band, reading.value});
  }
  if (kind == Kind::receive) f -= receive_offset_khz;

  // In the band the rounded value always fits in 32 bits.
  const std::optional<std::int32_t> rounded = round_half_even(f);
  if (!rounded || *rounded % step_khz != 0) return refuse(kind, off_step(reading.value));

  // Not rounded: bin rounds the step count itself, so an entry within half
  // a kHz of a step is coded as that step.
  const double steps = f / step_khz;
  const std::u16string bits = bin(steps);
  // Padded with zeros in front to 16 digits, in place of a second string.
  std::array<char16_t, code_digits> padded;
  std::u16string_view digits = bits;
  if (bits.size() < code_digits) {
    const std::size_t zeros = code_digits - bits.size();
    std::fill_n(padded.begin(), zeros, u'0');
    std::copy(bits.begin(), bits.end(), padded.begin() + static_cast<std::ptrdiff_t>(zeros));
    digits = {padded.data(), padded.size()};
  }

  char16_t hex[4];
  for (std::size_t k = 0; k < 4; ++k) {
    const std::optional<std::u16string> h = hex_text(fz(mid(digits, 1 + 4 * k, 4)));
    if (!h || h->size() != 1) return refuse(kind, off_step(reading.value));  // unreachable in the band
    hex[k] = h->front();
  }
  // The second and third digits stand swapped.
  return {{u'F', u'F', hex[0], kind_digit(kind), hex[2], hex[1], u'0', hex[3]}, std::nullopt};
}

std::u16string frequency_code(std::u16string_view entry, Kind kind) { return encode(entry, kind).code; }

}  // namespace zelvo
