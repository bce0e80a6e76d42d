#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvo {

// A frequency code or placeholder code held by value, nothing allocated:
// its eight characters, all ASCII, as the eight bytes of one 64-bit word,
// in text order as the word lies in memory. Lists and the command line
// write the bytes as they are; the window and the web page show the same
// characters as UTF-16 units. Made and passed on in a register: a code
// written byte by byte could not be read as a word until each byte had
// reached memory.
class FixedCode {
 public:
  static constexpr std::size_t length = 8;

  // c at its place (0 to 7) of a code's word.
  static constexpr std::uint64_t byte_at(char c, std::size_t place) {
    const std::size_t shift = std::endian::native == std::endian::little ? 8 * place : 8 * (length - 1 - place);
    return std::uint64_t{static_cast<unsigned char>(c)} << shift;
  }
  // The code of a word made of byte_at's, one for each place.
  static constexpr FixedCode from_word(std::uint64_t word) {
    FixedCode code;
    code.word_ = word;
    return code;
  }

  // Eight NUL bytes: room for a code, no code's text.
  constexpr FixedCode() = default;
  // The first eight characters of text, all ASCII.
  constexpr explicit FixedCode(std::string_view text) {
    for (std::size_t i = 0; i < std::min(text.size(), length); ++i) word_ |= byte_at(text[i], i);
  }

  std::string_view bytes() const { return {reinterpret_cast<const char*>(&word_), length}; }
  // Read as its text wherever text is asked for (a failed test shows it).
  operator std::string_view() const { return bytes(); }
  // The same characters as UTF-16: each ASCII byte is its own unit.
  std::u16string units() const { return std::u16string(bytes().begin(), bytes().end()); }

  friend constexpr bool operator==(const FixedCode&, const FixedCode&) = default;
  friend constexpr bool operator==(const FixedCode& code, std::string_view text) {
    const std::array<char, length> chars = code.chars();
    return std::string_view(chars.data(), length) == text;
  }
  friend constexpr bool operator==(const FixedCode& code, std::u16string_view text) {
    return std::ranges::equal(code.chars(), text, {}, [](char c) { return static_cast<char16_t>(c); });
  }

 private:
  // The bytes where they must be known while compiling.
  constexpr std::array<char, length> chars() const { return std::bit_cast<std::array<char, length>>(word_); }

  std::uint64_t word_ = 0;
};

}  // namespace zelvo
