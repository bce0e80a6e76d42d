/*
 * Writes each byte as one or two bytes of UTF-8, lifting three values by 0x100 first.
 */
#include "byte_text.hpp"

namespace zelvo::web {

std::string byte_text(std::span<const unsigned char> bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const unsigned char b : bytes) {
    const bool moved = b == 0 || b == '\r' || b == '<';
    const unsigned code = b + (moved ? 0x100u : 0u);
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else {
      // No code exceeds 0x13C, which "<" becomes and which is written C4 BC.
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

}  // namespace zelvo::web
