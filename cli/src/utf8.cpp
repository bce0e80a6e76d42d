#include "utf8.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace zelvo::cli {
namespace {

constexpr char32_t replacement = 0xFFFD;

// Writes the UTF-16 form of c at out, returns the place after it.
char16_t* put_utf16(char16_t* out, char32_t c) {
  if (c < 0x10000) {
    *out++ = static_cast<char16_t>(c);
    return out;
  }
  c -= 0x10000;
  *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
  *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  return out;
}

// Writes the UTF-8 form of c at out, returns the place after it; a
// surrogate or a value past U+10FFFF is written as U+FFFD.
char* put_utf8(char* out, char32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = replacement;
  const auto put = [&](char32_t byte) { *out++ = static_cast<char>(static_cast<unsigned char>(byte)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return out;
}

bool is_continuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::u16string utf16_from_utf8(std::string_view text) {
  // No byte gives more than one UTF-16 unit (four give two), so the text is
  // written in place and cut to length at the end.
  std::u16string out(text.size(), u'\0');
  char16_t* const begin = out.data();
  char16_t* put = begin;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      *put++ = lead;
      ++i;
      continue;
    }
    // Length of the sequence and the range its second byte must lie in
    // (which rules out overlong forms, surrogates and values past U+10FFFF).
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0Fu;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07u;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {  // a continuation byte or a byte that never starts a sequence
      *put++ = static_cast<char16_t>(replacement);
      ++i;
      continue;
    }
    std::size_t taken = 1;
    bool whole = true;
    for (; taken < length; ++taken) {
      if (i + taken >= text.size()) {
        whole = false;
        break;
      }
      const auto b = static_cast<std::uint8_t>(text[i + taken]);
      const bool fits = taken == 1 ? (b >= low && b <= high) : is_continuation(b);
      if (!fits) {
        whole = false;
        break;
      }
      c = (c << 6) | (b & 0x3Fu);
    }
    put = put_utf16(put, whole ? c : replacement);
    i += taken;
  }
  out.resize(static_cast<std::size_t>(put - begin));
  return out;
}

std::u16string utf16_of(char32_t c) {
  char16_t units[2];
  return {units, put_utf16(units, c)};
}

void append_utf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, put_utf8(bytes, c));
}

std::string utf8_from_utf16(std::u16string_view text) {
  // Codes and most texts are ASCII: a byte for each unit.
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
    std::string out(text.size(), '\0');
    std::transform(text.begin(), text.end(), out.begin(), [](char16_t c) { return static_cast<char>(c); });
    return out;
  }
  // No unit gives more than three bytes (a pair gives four), so the text is
  // written in place and cut to length at the end.
  std::string out(3 * text.size(), '\0');
  char* const begin = out.data();
  char* put = begin;
  for (std::size_t i = 0; i < text.size();) put = put_utf8(put, next_code_point(text, i));
  out.resize(static_cast<std::size_t>(put - begin));
  return out;
}

}  // namespace zelvo::cli
