#include "zelvo/decode.hpp"

#include <array>
#include <optional>

#include "zelvo/blank.hpp"
#include "zelvo/code_points.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/full_width.hpp"

namespace zelvo {
namespace {

constexpr std::size_t code_length = 8;
// 1-based places of H1, H2, H3 and H4 in the code (the middle two swapped).
constexpr std::array<std::size_t, 4> digit_places = {3, 6, 5, 8};

// The code points of a text, the first code_length of them as given and
// as read (full-width forms folded), and how many there are in all. A lone
// surrogate counts as one character.
struct Characters {
  std::array<char32_t, code_length> given{};
  std::array<char32_t, code_length> read{};
  std::size_t count = 0;
};

Characters characters(std::u16string_view text) {
  Characters out;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_code_point(text, i);
    if (out.count < code_length) {
      out.given[out.count] = c;
      out.read[out.count] = c <= 0xFFFF ? static_cast<char32_t>(fold_full_width(static_cast<char16_t>(c))) : c;
    }
    ++out.count;
  }
  return out;
}

std::optional<std::int32_t> hex_value(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<std::int32_t>(c - U'0');
  if (c >= U'A' && c <= U'F') return static_cast<std::int32_t>(c - U'A' + 10);
  if (c >= U'a' && c <= U'f') return static_cast<std::int32_t>(c - U'a' + 10);
  return std::nullopt;
}

std::int32_t reversed_nibble(std::int32_t v) {
  return ((v & 1) << 3) | ((v & 2) << 1) | ((v & 4) >> 1) | ((v & 8) >> 3);
}

}  // namespace

Decoding decode(std::u16string_view code) {
  using Reason = CodeFault::Reason;
  const std::u16string_view bare = trim_blanks(code);
  const Characters text = characters(bare);
  const std::size_t n = text.count;
  // Places are counted in the text as given: each blank passed over in
  // front is one character.
  const std::size_t before = static_cast<std::size_t>(bare.data() - code.data());
  Decoding d;
  const auto fault = [&](Reason reason, std::size_t place = 0) {
    d.fault = CodeFault{reason, n, place == 0 ? 0 : before + place, place == 0 ? 0 : text.given[place - 1]};
    return d;
  };
  if (n != code_length) return fault(Reason::wrong_length);
  const auto at = [&](std::size_t place) { return text.read[place - 1]; };

  for (std::size_t place : {1u, 2u}) {
    if (at(place) != U'F' && at(place) != U'f') return fault(Reason::no_ff, place);
  }
  if (at(4) != U'5' && at(4) != U'6') return fault(Reason::bad_kind_digit, 4);
  d.kind = at(4) == U'5' ? Kind::receive : Kind::transmit;
  if (at(7) != U'0') return fault(Reason::seventh_not_zero, 7);

  if (at(3) == U'*' && at(5) == U'*' && at(6) == U'*' && at(8) == U'*') return fault(Reason::placeholder);
  for (std::size_t place = 3; place <= code_length; ++place) {
    if (place == 4 || place == 7) continue;
    if (!hex_value(at(place))) return fault(Reason::not_hexadecimal, place);
  }

  // Each digit holds a group of four bits of the count with its bit order
  // reversed.
  std::int32_t steps = 0;
  for (std::size_t place : digit_places) steps = (steps << 4) | reversed_nibble(*hex_value(at(place)));
  d.steps = steps;
  d.frequency_khz = steps * step_khz + (d.kind == Kind::receive ? receive_offset_khz : 0);
  if (d.frequency_khz < band_low_khz || d.frequency_khz > band_high_khz) {
    return fault(Reason::outside_band);
  }
  return d;
}

}  // namespace zelvo
