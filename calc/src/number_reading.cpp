#include "number_reading.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

#if defined(__wasm__)
#include <cstdlib>
#else
#include <fast_float/fast_float.h>
#endif

#include "zelvo/blank.hpp"
#include "zelvo/full_width.hpp"

namespace zelvo {
namespace {

// More significant digits than any double needs to be rounded correctly
// (767); the digits beyond are kept only as "something nonzero follows".
constexpr std::size_t max_kept_digits = 800;
// Far beyond any exponent a double can reach, small enough never to overflow.
constexpr std::int64_t exponent_limit = 1'000'000'000;

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Walks a text one meaningful character at a time, blanks passed over.
class Cursor {
 public:
  explicit Cursor(std::u16string_view text) : text_(text) { settle(); }

  bool at_end() const { return pos_ == text_.size(); }
  // The current character, folded; only valid when !at_end().
  char16_t peek() const { return current_; }
  void advance() {
    ++pos_;
    settle();
  }
  bool take(char16_t c) {
    if (at_end() || current_ != c) return false;
    advance();
    return true;
  }
  bool at_digit() const { return !at_end() && is_digit(current_); }
  std::size_t position() const { return pos_; }
  void rewind(std::size_t pos) {
    pos_ = pos;
    settle();
  }

 private:
  // Moves past blanks to the next character that counts.
  void settle() {
    for (; pos_ < text_.size(); ++pos_) {
      const char16_t c = text_[pos_];
      // Printable ASCII, nearly every character, is neither blank nor folded.
      if (c > u' ' && c < 0x7F) {
        current_ = c;
        return;
      }
      if (!is_blank(c)) {
        current_ = fold_full_width(c);
        return;
      }
    }
    current_ = u'\0';
  }
  std::u16string_view text_;
  std::size_t pos_ = 0;
  char16_t current_ = u'\0';
};

// Room for the kept digits, a sticky digit, and "e" with an exponent after
// them: the text the general reading is given.
constexpr std::size_t digit_buffer_size = max_kept_digits + 32;
using DigitBuffer = std::array<char, digit_buffer_size>;

// The significant digits of a decimal number, and the power of ten they
// stand at: the number is digits * 10^exponent. The digits are written into
// a buffer of the caller's, so that the rest, small, stays in registers.
struct Decimal {
  char* digits;               // no leading zeros
  std::size_t count = 0;      // digits in use; 0 for zero
  std::uint64_t leading = 0;  // the first 19 digits as an integer
  std::int64_t exponent = 0;
  bool dropped_nonzero = false;  // nonzero digits beyond max_kept_digits

  void add_digit(char16_t c, bool in_fraction) {
    const auto d = static_cast<unsigned>(c - u'0');
    if (count == 0 && d == 0) {  // leading zero
      if (in_fraction) --exponent;
      return;
    }
    if (count < max_kept_digits) {
      if (count < 19) leading = leading * 10 + d;
      digits[count++] = static_cast<char>('0' + d);
      if (in_fraction) --exponent;
      return;
    }
    if (d != 0) dropped_nonzero = true;
    if (!in_fraction) ++exponent;
  }
};

std::int64_t read_exponent(Cursor& cursor) {
  const std::size_t start = cursor.position();
  if (!cursor.take(u'e') && !cursor.take(u'E')) return 0;
  bool negative = false;
  if (cursor.take(u'-')) {
    negative = true;
  } else {
    cursor.take(u'+');
  }
  if (!cursor.at_digit()) {  // "430000e" or "430000e+": the e is not ours
    cursor.rewind(start);
    return 0;
  }
  std::int64_t value = 0;
  while (cursor.at_digit()) {
    if (value < exponent_limit) value = value * 10 + (cursor.peek() - u'0');
    cursor.advance();
  }
  return negative ? -value : value;
}

// A decimal of at most 2^53 with a small exponent is the product or quotient
// of two exact doubles, which one floating-point operation rounds correctly,
// without writing the decimal out for the general reading.
bool exact_short(const Decimal& d, double& value) {
  constexpr std::uint64_t exact_limit = std::uint64_t{1} << 53;
  if (d.count > 19 || d.dropped_nonzero || d.leading > exact_limit) return false;
  if (d.exponent < -22 || d.exponent > 22) return false;
  const auto mantissa = static_cast<double>(d.leading);
  value = d.exponent < 0 ? mantissa / exact_powers[-d.exponent] : mantissa * exact_powers[d.exponent];
  return true;
}

// The double nearest to a decimal into value; false when it overflows a
// double. A flag and an out value rather than an optional: this runs for
// every entry, and the optional went through memory on each return.
bool nearest_double(Decimal& d, double& value) {
  value = 0.0;
  if (d.count == 0) return true;
  if (exact_short(d, value)) return true;
  if (d.dropped_nonzero) {  // a sticky digit keeps the rounding exact
    d.digits[d.count++] = '1';
    --d.exponent;
  }
  // Power of ten of the leading digit.
  const std::int64_t magnitude = d.exponent + static_cast<std::int64_t>(d.count) - 1;
  // At 10^309 and above every number is past the largest double, about
  // 1.8e308; below 10^-324 every one is nearer to 0 than to the smallest,
  // about 4.9e-324.
  if (magnitude > 308) return false;
  if (magnitude < -324) return true;
  // The digits and their exponent as "ddd…e-nnn", parsed in one go.
  char* end = d.digits + d.count;
  *end++ = 'e';
  end = std::to_chars(end, d.digits + digit_buffer_size, d.exponent).ptr;
#if defined(__wasm__)
  // The web page's module reads it with the C library's strtod: wasi-libc's
  // rounds correctly and knows no locale but "C", so it gives the double
  // fast_float gives, and the page is spared fast_float's tables (some
  // 13 KB of its gzipped size). Elsewhere strtod follows the locale a
  // program sets (a comma for the point, in some), so fast_float reads it.
  *end = '\0';
  value = std::strtod(d.digits, nullptr);
#else
  // fast_float rounds correctly on every build and runtime alike. Past the
  // largest double it gives infinity, or says the result is out of range
  // (depending on its version); below the smallest, zero.
  const std::errc error = fast_float::from_chars(d.digits, end, value).ec;
  if (error == std::errc::result_out_of_range) {
    value = 0.0;
    return magnitude < 0;
  }
  if (error != std::errc{}) value = 0.0;  // cannot happen: the text is well formed
#endif
  if (std::isinf(value)) {
    value = 0.0;
    return false;
  }
  return true;
}

}  // namespace

NumberReading read_number_in_full(std::u16string_view text) {
  Cursor cursor(text);
  bool negative = false;
  if (cursor.take(u'-')) {
    negative = true;
  } else {
    cursor.take(u'+');
  }

  DigitBuffer digits;
  Decimal decimal{digits.data()};
  bool any_digit = false;
  while (cursor.at_digit()) {
    decimal.add_digit(cursor.peek(), false);
    cursor.advance();
    any_digit = true;
  }
  if (cursor.take(u'.')) {
    while (cursor.at_digit()) {
      decimal.add_digit(cursor.peek(), true);
      cursor.advance();
      any_digit = true;
    }
  }
  if (!any_digit) return {};

  const std::int64_t exponent = read_exponent(cursor);
  if (decimal.count != 0) decimal.exponent += exponent;

  double magnitude = 0.0;
  if (!nearest_double(decimal, magnitude)) return {NumberReading::Outcome::too_large, 0.0};
  return {NumberReading::Outcome::number, negative ? -magnitude : magnitude};
}

}  // namespace zelvo
