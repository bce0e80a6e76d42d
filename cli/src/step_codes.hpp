#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "zelvo/encode.hpp"

namespace zelvo::cli {

// A code's eight units, all ASCII, as eight bytes.
using AsciiCode = std::array<char, 8>;

inline AsciiCode ascii_code(const FixedCode& code) {
  AsciiCode bytes;
  std::transform(code.units.begin(), code.units.end(), bytes.begin(),
                 [](char16_t unit) { return static_cast<char>(unit); });
  return bytes;
}

// The codes of whole-kHz entries on the band's steps, each as the library's
// encode gave it the first time that entry came: a long list comes back to
// the band's 4,801 channels again and again, and looking a code up costs
// less than reading the entry again. Only what encode gave is kept; every
// other entry goes to encode each time.
class StepCodes {
 public:
  StepCodes() : codes_(2 * steps) {}

  // encode's code of entry, or null where encode refuses it or does not
  // take it as plain ASCII. The code lasts until the next call.
  const AsciiCode* code(std::string_view entry, Kind kind) {
    const std::size_t slot = slot_of(entry, kind);
    if (slot != no_slot && codes_[slot][0] != '\0') [[likely]]
      return &codes_[slot];
    return first_code(entry, kind, slot);
  }

  // After code gave nothing: what encode gave when it refused that entry,
  // or nothing when it did not take it as plain ASCII. A refused entry is
  // thus coded once, and not again to be told of.
  const std::optional<Encoded>& refused() const { return refused_; }

 private:
  // encode's answer, kept in slot if there is one; apart from the lookup,
  // which is small enough to be put in where it is called.
  const AsciiCode* first_code(std::string_view entry, Kind kind, std::size_t slot);

  static constexpr std::size_t steps = (band_high_khz - band_low_khz) / step_khz + 1;
  // Plain numbers rather than optionals, which the compiler keeps in
  // memory in the list's loop rather than in registers.
  static constexpr std::size_t no_slot = static_cast<std::size_t>(-1);
  static constexpr std::uint32_t not_digits = static_cast<std::uint32_t>(-1);

  // Where the code of six ASCII digits naming a step of the band is kept,
  // or no_slot.
  static std::size_t slot_of(std::string_view entry, Kind kind) {
    if (entry.size() != 6) return no_slot;
    // Below the band, and for not_digits, it wraps round to far above it.
    const std::uint32_t above_low = six_digits(entry.data()) - std::uint32_t{band_low_khz};
    if (above_low > std::uint32_t{band_high_khz - band_low_khz} || above_low % step_khz != 0) return no_slot;
    return (kind == Kind::receive ? 0 : steps) + above_low / step_khz;
  }

  // The number six ASCII digits write, or not_digits for any other bytes. On a
  // little-endian machine four at once and then two, first digit lowest,
  // each byte checked to be a digit and pairs summed by one multiplication.
  static std::uint32_t six_digits(const char* text) {
    if constexpr (std::endian::native != std::endian::little) {
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < 6; ++i) {
        if (text[i] < '0' || text[i] > '9') return not_digits;
        value = 10 * value + static_cast<std::uint32_t>(text[i] - '0');
      }
      return value;
    }
    std::uint32_t first = 0;
    std::uint16_t last = 0;
    std::memcpy(&first, text, sizeof first);
    std::memcpy(&last, text + sizeof first, sizeof last);
    // A byte below '0' borrows and one above '9' carries into its high bit;
    // when none does, no byte changed another.
    first -= 0x30303030U;
    const std::uint32_t tail = last - 0x3030U;
    if (((first | (first + 0x76767676U)) & 0x80808080U) != 0 || ((tail | (tail + 0x7676U)) & 0x8080U) != 0)
      return not_digits;
    const std::uint32_t pairs = (first * 10 + (first >> 8)) & 0x00FF00FFU;  // d0d1 and d2d3
    const std::uint32_t ends = (tail * 10 + (tail >> 8)) & 0xFFU;           // d4d5
    return ((pairs & 0xFFU) * 100 + (pairs >> 16)) * 100 + ends;
  }

  std::vector<AsciiCode> codes_;  // a code's first byte is never 0
  AsciiCode other_{};             // the code of an entry that has no slot
  std::optional<Encoded> refused_;
};

}  // namespace zelvo::cli
