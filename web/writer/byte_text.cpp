/*
 * Maps each byte independently to one code point, appended as UTF-8.
 */
#include "byte_text.hpp"

#include "zelvo/text/text_encoding.hpp"

namespace zelvo::web {

std::string byte_text(std::span<const unsigned char> bytes) {
  std::string out;
  // Code points stay below U+0200, so none needs over two bytes.
  out.reserve(bytes.size() * 2);
  for (const unsigned char b : bytes) {
    const bool moved = b == 0 || b == '\r' || b == '<';
    text::append_utf8(out, b + (moved ? 0x100u : 0u));
  }
  return out;
}

}  // namespace zelvo::web
