#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How a CHIRP channel row gives its transmit frequency.
namespace zelvo::cli {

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
