#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Finding where a plain CSV line ends and where its separators stand, in
// one pass of eight bytes at a time: the work every row of a long list
// needs before anything else.
namespace zelvo::cli {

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

}  // namespace line_scan_detail

// Scans text from its start to its first LF. True for a plain line: it
// ends in LF or CRLF within text and holds no quote and no other CR. The
// separator must be none of LF, CR and the quote.
inline bool scan_plain_line(std::string_view text, char separator, LineScan& scan) {
  using namespace line_scan_detail;
  scan.separators = 0;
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
  std::size_t i = 0;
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

}  // namespace zelvo::cli
