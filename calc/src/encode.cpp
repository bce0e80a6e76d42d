#include "zelvo/encode.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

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
// text of their reversed value and that by hex_text into one digit.
// Evaluated while compiling.
constexpr std::array<char16_t, 16> nibble_digits = [] {
  std::array<char16_t, 16> digits{};
  for (std::size_t v = 0; v < digits.size(); ++v) {
    const DigitText bits = bin(static_cast<double>(v));
    std::array<char16_t, code_digits> padded{};
    for (std::size_t i = 0; i < code_digits; ++i) {
      const std::size_t zeros = code_digits - bits.size;
      padded[i] = i < zeros ? u'0' : bits.units[i - zeros];
    }
    const std::u16string_view text(padded.data(), padded.size());
    const std::optional<DigitText> h = hex_text(fz(mid(text, code_digits - 3, 4)));
    digits[v] = h && h->size == 1 ? h->units[0] : u'?';
  }
  return digits;
}();
// Each is one hexadecimal digit, or the build stops here.
static_assert([] {
  for (const char16_t c : nibble_digits) {
    if (std::u16string_view(u"0123456789ABCDEF").find(c) == std::u16string_view::npos) return false;
  }
  return true;
}());

// Every step count an accepted entry can have: receive 14200 to 19000,
// transmit 16000 to 20800, all within 16 binary digits.
constexpr std::int32_t lowest_steps = (band_low_khz - receive_offset_khz) / step_khz;
constexpr std::int32_t highest_steps = band_high_khz / step_khz;
static_assert(band_low_khz % step_khz == 0 && band_high_khz % step_khz == 0 && receive_offset_khz % step_khz == 0);
static_assert(highest_steps < (1 << code_digits));

constexpr char16_t kind_digit(Kind kind) { return kind == Kind::receive ? u'5' : u'6'; }

// A code's eight units as two 64-bit words, four units each, as a caller
// reads the code back: the units written one by one could not be read as
// words until each had reached memory.
using CodeWords = std::array<std::uint64_t, 2>;
static_assert(sizeof(CodeWords) == sizeof(FixedCode::units));

// unit at its place (0 to 3) of a word that holds four units in text order.
constexpr std::uint64_t unit_at(char16_t unit, int place) {
  const int shift = std::endian::native == std::endian::little ? 16 * place : 16 * (3 - place);
  return std::uint64_t{unit} << shift;
}

constexpr FixedCode code_of(CodeWords words) {
  FixedCode code;
  if (std::is_constant_evaluated()) {
    code.units = std::bit_cast<std::array<char16_t, 8>>(words);
  } else {
    std::memcpy(code.units.data(), words.data(), sizeof words);  // two stores, where bit_cast gives eight
  }
  return code;
}

// The code is "FF" H0 K H2 H1 "0" H3, Hn the digit of the step count's
// nibble n from the most significant: the first word is "FF" H0 K and the
// second H2 H1 "0" H3. Each nibble's digit, made by nibble_digits, stands
// at its place of its word in a table of its own; a code is four lookups
// put together.
struct NibbleWords {
  std::array<std::uint64_t, 16> h0{};  // "FF" H0, the kind digit left out
  std::array<std::uint64_t, 16> h1{};
  std::array<std::uint64_t, 16> h2{};  // with the "0" after H1
  std::array<std::uint64_t, 16> h3{};
};
constexpr NibbleWords nibble_words = [] {
  NibbleWords t;
  for (std::size_t v = 0; v < 16; ++v) {
    t.h0[v] = unit_at(u'F', 0) | unit_at(u'F', 1) | unit_at(nibble_digits[v], 2);
    t.h1[v] = unit_at(nibble_digits[v], 1);
    t.h2[v] = unit_at(nibble_digits[v], 0) | unit_at(u'0', 2);
    t.h3[v] = unit_at(nibble_digits[v], 3);
  }
  return t;
}();

constexpr FixedCode frequency_code_of(std::uint32_t steps, Kind kind) {
  const auto nibble = [&](int n) { return (steps >> (12 - 4 * n)) & 0xFU; };
  return code_of({nibble_words.h0[nibble(0)] | unit_at(kind_digit(kind), 3),
                  nibble_words.h2[nibble(2)] | nibble_words.h1[nibble(1)] | nibble_words.h3[nibble(3)]});
}

constexpr FixedCode fixed_placeholder(Kind kind) {
  return code_of({unit_at(u'F', 0) | unit_at(u'F', 1) | unit_at(u'*', 2) | unit_at(kind_digit(kind), 3),
                  unit_at(u'*', 0) | unit_at(u'*', 1) | unit_at(u'0', 2) | unit_at(u'*', 3)});
}
static_assert(fixed_placeholder(Kind::receive) == u"FF*5**0*" && fixed_placeholder(Kind::transmit) == u"FF*6**0*");
// The worked example: 15400 steps give FFC54301; every step count is
// checked against the definition by the tests.
static_assert(frequency_code_of(15400, Kind::receive) == u"FFC54301");

Encoded refuse(Kind kind, Refusal refusal) { return {fixed_placeholder(kind), refusal}; }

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
  return {frequency_code_of(static_cast<std::uint32_t>(whole), kind), std::nullopt};
}

}  // namespace

std::u16string placeholder_code(Kind kind) { return std::u16string(fixed_placeholder(kind).text()); }

Encoded encode(std::u16string_view entry, Kind kind) {
  // Nearly every entry is a plain number, most of them whole: the whole
  // number is exactly the double it reads as, and the same checks run on it
  // without conversions.
  if (const std::optional<PlainNumber> plain = plain_number(entry)) {
    return plain->decimals == 0 ? encode_number(plain->digits, kind) : encode_number(plain->value(), kind);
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

std::optional<Encoded> encode(std::string_view entry, Kind kind) {
  // The same steps as the UTF-16 form takes for a plain number, written out
  // in both: a helper of their own would cost every UTF-16 entry a call.
  const std::optional<PlainNumber> plain = plain_number(entry);
  if (!plain) return std::nullopt;
  return plain->decimals == 0 ? encode_number(plain->digits, kind) : encode_number(plain->value(), kind);
}

std::u16string frequency_code(std::u16string_view entry, Kind kind) {
  return std::u16string(encode(entry, kind).code.text());
}

}  // namespace zelvo
