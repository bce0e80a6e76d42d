#include "zelvo/number_reading.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <optional>
#include <system_error>
#include <utility>

namespace zelvo {
namespace {

// More significant digits than any double needs to be rounded correctly
// (767); the digits beyond are kept only as "something nonzero follows".
constexpr std::size_t max_kept_digits = 800;
// Far beyond any exponent a double can reach, small enough never to overflow.
constexpr std::int64_t exponent_limit = 1'000'000'000;

bool is_blank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u3000';
}

// Full-width forms, as Chinese input methods type them, read as ASCII.
char16_t fold_full_width(char16_t c) {
  if (c >= u'\uFF10' && c <= u'\uFF19') return static_cast<char16_t>(u'0' + (c - u'\uFF10'));
  if (c == u'\uFF0E') return u'.';
  if (c == u'\uFF0B') return u'+';
  if (c == u'\uFF0D') return u'-';
  return c;
}

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Walks a text one meaningful character at a time, blanks passed over.
class Cursor {
 public:
  explicit Cursor(std::u16string_view text) : text_(text) {}

  bool at_end() {
    skip_blanks();
    return pos_ == text_.size();
  }
  // The next character, folded; only valid when !at_end().
  char16_t peek() {
    skip_blanks();
    return fold_full_width(text_[pos_]);
  }
  void advance() { ++pos_; }
  bool take(char16_t c) {
    if (at_end() || peek() != c) return false;
    advance();
    return true;
  }
  bool at_digit() { return !at_end() && is_digit(peek()); }
  std::size_t position() const { return pos_; }
  void rewind(std::size_t pos) { pos_ = pos; }

 private:
  void skip_blanks() {
    while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
  }
  std::u16string_view text_;
  std::size_t pos_ = 0;
};

// The significant digits of a decimal number, and the power of ten they
// stand at: the number is digits * 10^exponent.
struct Decimal {
  std::string digits;  // no leading zeros; empty for zero
  std::int64_t exponent = 0;
  bool dropped_nonzero = false;  // nonzero digits beyond max_kept_digits

  void add_digit(char16_t c, bool in_fraction) {
    const char d = static_cast<char>('0' + (c - u'0'));
    if (digits.empty() && d == '0') {  // leading zero
      if (in_fraction) --exponent;
      return;
    }
    if (digits.size() < max_kept_digits) {
      digits.push_back(d);
      if (in_fraction) --exponent;
      return;
    }
    if (d != '0') dropped_nonzero = true;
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

// The double nearest to a decimal; nothing when it overflows a double.
std::optional<double> nearest_double(Decimal d) {
  if (d.digits.empty()) return 0.0;
  if (d.dropped_nonzero) {  // a sticky digit keeps the rounding exact
    d.digits.push_back('1');
    --d.exponent;
  }
  // Power of ten of the leading digit.
  const std::int64_t magnitude = d.exponent + static_cast<std::int64_t>(d.digits.size()) - 1;
  if (magnitude > 400) return std::nullopt;
  if (magnitude < -400) return 0.0;
  std::string text = std::move(d.digits);
  text += 'e';
  text += std::to_string(d.exponent);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    if (magnitude > 0) return std::nullopt;
    return 0.0;
  }
  if (error != std::errc{}) return 0.0;  // cannot happen: the text is well formed
  return value;
}

}  // namespace

NumberReading read_number(std::u16string_view text) {
  Cursor cursor(text);
  bool negative = false;
  if (cursor.take(u'-')) {
    negative = true;
  } else {
    cursor.take(u'+');
  }

  Decimal decimal;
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
  if (!decimal.digits.empty()) decimal.exponent += exponent;

  const std::optional<double> magnitude = nearest_double(std::move(decimal));
  if (!magnitude) return {NumberReading::Outcome::too_large, 0.0};
  return {NumberReading::Outcome::number, negative ? -*magnitude : *magnitude};
}

}  // namespace zelvo
