/*
 * Packs three bytes at a time into 24 bits and reads those off as four 6-bit digits, padding a
 * short last group.
 */
#include "base64.hpp"

#include <cstddef>
#include <string_view>

namespace zelvo::web {

std::string base64(std::span<const unsigned char> bytes) {
  constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned group = static_cast<unsigned>(bytes[i]) << 16;
    if (n > 1) group |= static_cast<unsigned>(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    for (std::size_t k = 0; k < 4; ++k) {
      // n bytes fill n + 1 digits: the lone byte 0x4D gives "TQ==".
      out += k <= n ? digits[(group >> (18 - 6 * k)) & 63u] : '=';
    }
  }
  return out;
}

}  // namespace zelvo::web
