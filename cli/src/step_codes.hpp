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

  // encode's code of entry, or nothing where encode refuses it or does not
  // take it as plain ASCII.
  std::optional<AsciiCode> code(std::string_view entry, Kind kind) {
    const std::optional<std::size_t> slot = slot_of(entry, kind);
    if (slot && codes_[*slot][0] != '\0') return codes_[*slot];
    return first_code(entry, kind, slot);
  }

  // After code gave nothing: what encode gave when it refused that entry,
  // or nothing when it did not take it as plain ASCII. A refused entry is
  // thus coded once, and not again to be told of.
  const std::optional<Encoded>& refused() const { return refused_; }

 private:
  // encode's answer, kept in slot if there is one; apart from the lookup,
  // which is small enough to be put in where it is called.
  std::optional<AsciiCode> first_code(std::string_view entry, Kind kind, std::optional<std::size_t> slot);

  static constexpr std::size_t steps = (band_high_khz - band_low_khz) / step_khz + 1;

  // Where the code of six ASCII digits naming a step of the band is kept.
  static std::optional<std::size_t> slot_of(std::string_view entry, Kind kind) {
    if (entry.size() != 6) return std::nullopt;
    const std::optional<std::int32_t> khz = six_digits(entry.data());
    if (!khz) return std::nullopt;
    const std::int32_t above_low = *khz - band_low_khz;
    if (above_low < 0 || *khz > band_high_khz || above_low % step_khz != 0) return std::nullopt;
    return (kind == Kind::receive ? 0 : steps) + static_cast<std::size_t>(above_low / step_khz);
  }

  // The number six ASCII digits write, or nothing for any other bytes. On a
  // little-endian machine all six at once: two '0's put in front make eight
  // digits, first digit lowest, summed pairwise by two multiplications.
  static std::optional<std::int32_t> six_digits(const char* text) {
    if constexpr (std::endian::native != std::endian::little) {
      std::int32_t value = 0;
      for (std::size_t i = 0; i < 6; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = 10 * value + (text[i] - '0');
      }
      return value;
    }
    // Four bytes and two, each read into a register of its own: six bytes
    // copied into one word in memory would be read back before they got
    // there.
    std::uint32_t first = 0;
    std::uint16_t last = 0;
    std::memcpy(&first, text, sizeof first);
    std::memcpy(&last, text + sizeof first, sizeof last);
    std::uint64_t word = (std::uint64_t{last} << 32 | first) << 16 | 0x3030U;
    constexpr std::uint64_t highs = 0xF0F0F0F0F0F0F0F0U;
    constexpr std::uint64_t zeros = 0x3030303030303030U;
    if ((word & highs) != zeros || ((word + 0x0606060606060606U) & highs) != zeros) return std::nullopt;
    word -= zeros;
    word = word * 10 + (word >> 8);
    constexpr std::uint64_t pairs = 0x000000FF000000FFU;
    word = ((word & pairs) * (100 + (1000000ULL << 32)) + ((word >> 16) & pairs) * (1 + (10000ULL << 32))) >> 32;
    return static_cast<std::int32_t>(word);
  }

  std::vector<AsciiCode> codes_;  // a code's first byte is never 0
  std::optional<Encoded> refused_;
};

}  // namespace zelvo::cli
