#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "zelvo/encode.hpp"

namespace zelvo::cli {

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
  std::optional<FixedCode> code(std::string_view entry, Kind kind) {
    const std::optional<std::size_t> slot = slot_of(entry, kind);
    if (slot && codes_[*slot].units[0] != 0) return codes_[*slot];
    const std::optional<Encoded> encoding = encode(entry, kind);
    if (!encoding || encoding->refusal) return std::nullopt;
    if (slot) codes_[*slot] = encoding->code;
    return encoding->code;
  }

 private:
  static constexpr std::size_t steps = (band_high_khz - band_low_khz) / step_khz + 1;

  // Where the code of six ASCII digits naming a step of the band is kept.
  static std::optional<std::size_t> slot_of(std::string_view entry, Kind kind) {
    if (entry.size() != 6) return std::nullopt;
    std::int32_t khz = 0;
    for (const char c : entry) {
      if (c < '0' || c > '9') return std::nullopt;
      khz = 10 * khz + (c - '0');
    }
    const std::int32_t above_low = khz - band_low_khz;
    if (above_low < 0 || khz > band_high_khz || above_low % step_khz != 0) return std::nullopt;
    return (kind == Kind::receive ? 0 : steps) + static_cast<std::size_t>(above_low / step_khz);
  }

  std::vector<FixedCode> codes_;  // a code's first unit is never 0
};

}  // namespace zelvo::cli
