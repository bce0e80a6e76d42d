#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a frequency cell of a channel list holds: a number in MHz read to
// the hertz, and how a row gives its transmit frequency. Texts in, values
// out.
namespace zelvo::cli {

// The cell without the spaces and tabs around it.
inline std::string_view trim_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// ASCII letters in lower case; every other byte as it is.
inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Frequencies written in MHz, as channel-list exports hold them. They are
// read digit by digit into whole hertz, never through a floating-point
// multiply, so 446.025 MHz is exactly 446025 kHz.
struct MhzReading {
  enum class Outcome {
    hertz,         // hertz holds the frequency
    empty,         // nothing but blanks
    not_a_number,  // not digits with at most one "." or "," between them
    too_precise,   // a nonzero digit past the sixth decimal (below 1 Hz)
    too_large,     // more than max_mhz_digits digits before the point
  };
  Outcome outcome = Outcome::empty;
  std::int64_t hertz = 0;
};

inline constexpr int max_mhz_decimals = 6;
inline constexpr int max_mhz_digits = 9;

// Blanks (space, tab) around the number are passed over; no sign, no
// exponent. "434,425" reads as 434.425.
MhzReading read_mhz(std::string_view text);

// The kHz text of a frequency in hertz, as an entry box would hold it:
// "446025", "446012.5", "-1000".
std::string khz_text(std::int64_t hertz);

// How a CHIRP channel row gives its transmit frequency.
enum class Duplex {
  same,   // "": transmit on the receive frequency
  plus,   // "+": receive frequency plus Offset
  minus,  // "-": receive frequency minus Offset
  split,  // "split": Offset is the transmit frequency itself
  off,    // "off": no transmit frequency
};

// Read case-insensitively, blanks around passed over; nothing for any other text.
std::optional<Duplex> read_duplex(std::string_view text);

bool uses_receive(Duplex duplex);
bool uses_offset(Duplex duplex);

// The transmit frequency in hertz; not for Duplex::off.
std::int64_t transmit_hertz(Duplex duplex, std::int64_t receive_hertz, std::int64_t offset_hertz);

}  // namespace zelvo::cli
