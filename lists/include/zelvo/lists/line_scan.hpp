#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Finding where a plain CSV line ends and where its separators stand, in
// one pass of sixteen bytes at a time (eight where the processor cannot
// compare sixteen at once): the work every row of a long list needs before
// anything else.
namespace zelvo::lists {

struct LineScan {
  static constexpr std::size_t kept = 32;
  std::size_t length = 0;              // bytes of the line, its line end left out
  std::size_t end_length = 0;          // 1 for LF, 2 for CRLF
  std::size_t separators = 0;          // in the line
  std::array<std::size_t, kept> at{};  // where the first kept of them stand

  // Field index (from 0) of line, the text scanned; false when the line has
  // no such field or where it starts or ends is not kept.
  bool field(std::string_view line, std::size_t index, std::string_view& value) const {
    if (index > separators || index > kept || (index < separators && index == kept)) return false;
    const std::size_t begin = index == 0 ? 0 : at[index - 1] + 1;
    const std::size_t end = index < separators ? at[index] : length;
    value = std::string_view(line.data() + begin, end - begin);
    return true;
  }
};

namespace line_scan_detail {

constexpr std::uint64_t ones = 0x0101010101010101;
constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t highs = 0x8080808080808080;

// The high bit of each byte of word that is b, and no other bit.
inline std::uint64_t bytes_equal(std::uint64_t word, unsigned char b) {
  const std::uint64_t x = word ^ (ones * b);
  return ~(((x & low7) + low7) | x | low7);
}

// The high bit of each byte of word below 0x30, where LF, CR, the quote,
// the comma and the tab all are, and digits and letters are not.
inline std::uint64_t bytes_below_digits(std::uint64_t word) {
  return ~(((word & low7) + ones * (0x80 - 0x30)) | word) & highs;
}

// The line ends at text[at], which is LF, CR or a quote: plain if an LF or
// a CRLF is there.
inline bool end_at(std::string_view text, std::size_t at, LineScan& scan) {
  scan.length = at;
  if (text[at] == '\n') {
    scan.end_length = 1;
    return true;
  }
  if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
    scan.end_length = 2;
    return true;
  }
  return false;
}

// The scan of text from byte i on, scan.separators of them found before
// it, eight bytes at a time and then one by one.
inline bool scan_from(std::string_view text, char separator, std::size_t i, LineScan& scan) {
  // Looks at the byte at, one that may matter; true when it ends the line.
  const auto looks_at = [&](std::size_t at) {
    const char c = text[at];
    if (c == separator) {
      if (scan.separators < LineScan::kept) scan.at[scan.separators] = at;
      ++scan.separators;
      return false;
    }
    return c == '\n' || c == '\r' || c == '"';
  };
  // On a little-endian machine a word holds its bytes in text order, first
  // byte lowest; elsewhere bytes are looked at one by one. Few bytes of a
  // line are below the digits: only they are looked at one by one.
  const std::size_t words = std::endian::native == std::endian::little ? text.size() / 8 * 8 : 0;
  const auto sep = static_cast<unsigned char>(separator);
  for (; i < words; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    std::uint64_t marks = bytes_below_digits(word);
    if (sep >= 0x30) marks |= bytes_equal(word, sep);
    for (; marks != 0; marks &= marks - 1) {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
      if (looks_at(at)) return end_at(text, at, scan);
    }
  }
  for (; i < text.size(); ++i) {
    if (looks_at(i)) return end_at(text, i, scan);
  }
  return false;
}

}  // namespace line_scan_detail

// Scans text from its start to its first LF. True for a plain line: it
// ends in LF or CRLF within text and holds no quote and no other CR. The
// separator must be none of LF, CR and the quote. Always put in where it
// is called: in the list's loop its four patterns are then made once, not
// once a line, and the call itself goes.
[[gnu::always_inline]] inline bool scan_plain_line(std::string_view text, char separator, LineScan& scan) {
  using namespace line_scan_detail;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Where the processor compares sixteen bytes at once, 32 bytes at a time
  // (a short line in one go) and then 16: a bit for each separator and for
  // each byte that ends the line. The rest, fewer than 16 bytes at the end
  // of text, is left to the scan by words.
  const __m128i seps = _mm_set1_epi8(separator);
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i quote = _mm_set1_epi8('"');
  const auto marks = [&](std::size_t at, std::uint32_t& found) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    found = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, seps)));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr)), _mm_cmpeq_epi8(block, quote))));
  };
  std::size_t count = 0;  // here, not in scan, whose positions a store could overwrite
  // The separators of found, up to the first end of ends if there is one;
  // true then.
  const auto take = [&](std::uint32_t found, std::uint32_t ends, std::size_t step) {
    if (ends != 0) found &= (std::uint32_t{2} << std::countr_zero(ends)) - 1;
    for (; found != 0; found &= found - 1) {
      if (count < LineScan::kept) scan.at[count] = i + static_cast<std::size_t>(std::countr_zero(found));
      ++count;
    }
    scan.separators = count;
    if (ends == 0) i += step;
    return ends != 0;
  };
  while (text.size() - i >= 32) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    const std::uint32_t ends = marks(i, low) | marks(i + 16, high) << 16;
    if (take(low | high << 16, ends, 32)) return end_at(text, i + static_cast<std::size_t>(std::countr_zero(ends)), scan);
  }
  if (text.size() - i >= 16) {
    std::uint32_t found = 0;
    const std::uint32_t ends = marks(i, found);
    if (take(found, ends, 16)) return end_at(text, i + static_cast<std::size_t>(std::countr_zero(ends)), scan);
  }
  scan.separators = count;
#else
  scan.separators = 0;
#endif
  return scan_from(text, separator, i, scan);
}

}  // namespace zelvo::lists
