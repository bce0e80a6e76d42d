#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "zelvo/messages/messages.hpp"

// A whole-sentence text with its values put in: "{0}" stands for the first
// value, "{1}" the second, in any order, as fmt writes them, so that a
// translation may put them where its language needs; "{{" and "}}" are a
// brace. Values are put as they come, never read as a pattern.
namespace zelvo::messages {

// A user's text to be shown quoted (put_quoted in messages.cpp).
struct Quoted {
  std::string_view text;
};

// A frequency or other number as an entry is typed (number in messages.cpp).
struct Number {
  double value;
};

// How each kind of value is put into a Text (AppendedText, ShortText).
// Put in where called: a long list's messages put several values each.
template <typename Text>
[[gnu::always_inline]] inline void put_value(Text& out, std::string_view value) {
  out.put(value);
}
template <typename Text, typename Integer>
  requires std::is_integral_v<Integer>
[[gnu::always_inline]] inline void put_value(Text& out, Integer value) {
  out.put_integer(value);
}
template <typename Text>
void put_value(Text& out, Number value) {
  out.put_number(value.value);
}
template <typename Text>
void put_value(Text& out, Quoted value);  // messages.cpp

// The pattern's text put into out, put_at(k) putting the k-th value: the
// one reading of a pattern.
template <typename Text, typename PutAt>
constexpr void put_pattern(Text& out, std::string_view pattern, PutAt put_at) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '{' && c != '}') continue;
    const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
    const bool place =
        c == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' && pattern[i + 2] == '}';
    if (!doubled && !place) continue;
    out.put(pattern.substr(start, i - start + (doubled ? 1 : 0)));
    if (place) put_at(static_cast<std::size_t>(pattern[i + 1] - '0'));
    i += place ? 2 : 1;
    start = i + 1;
  }
  out.put(pattern.substr(start));
}

// pattern with its values put in, values as texts.
std::string filled_values(std::string_view pattern, std::span<const std::string_view> values);

// The index-th of values put into out; nothing past them.
template <typename Text, typename... Values>
[[gnu::always_inline]] inline void put_value_at(Text& out, std::size_t index, const Values&... values) {
  std::size_t k = 0;
  ((k++ == index ? put_value(out, values) : void()), ...);
}

template <typename Text, typename... Values>
void put_filled(Text& out, std::string_view pattern, const Values&... values) {
  put_pattern(out, pattern, [&](std::size_t index) { put_value_at(out, index, values...); });
}

// What read_pattern gathers as put_pattern reads.
class PatternReader {
 public:
  constexpr explicit PatternReader(ReadPattern& read) : read_(read) {}
  constexpr void put(std::string_view text) {
    // Two texts running on (a brace between them) keep their places apart.
    if (!open_) value(ReadPattern::no_value);
    if (read_.whole) read_.texts[read_.count] = text;
    open_ = false;
  }
  constexpr void value(std::size_t index) {
    if (open_) put({});
    if (!read_.whole || read_.count == ReadPattern::most_values) {
      read_.whole = false;
      return;
    }
    read_.values[read_.count++] = static_cast<std::uint8_t>(index);
    open_ = true;
  }

 private:
  ReadPattern& read_;
  bool open_ = true;  // the next text is the one before the next value
};

// A pattern read by put_pattern's rule, for put_read to fill; at compile
// time for the program's own.
constexpr ReadPattern read_pattern(std::string_view pattern) {
  ReadPattern read;
  PatternReader reader(read);
  put_pattern(reader, pattern, [&](std::size_t index) { reader.value(index); });
  return read;
}

// A read pattern filled, as put_filled fills the pattern it was read from.
template <typename Text, typename... Values>
void put_read(Text& out, const ReadPattern& pattern, const Values&... values) {
  for (std::size_t k = 0; k < pattern.count; ++k) {
    out.put(pattern.texts[k]);
    put_value_at(out, pattern.values[k], values...);
  }
  out.put(pattern.texts[pattern.count]);
}

// The same for a pattern read at compile time: every text's length and
// every value's place known, so a long list's many messages are put in a
// few moves each, as if written out by hand.
template <const ReadPattern& pattern, typename Text, typename... Values>
[[gnu::always_inline]] inline void put_fixed(Text& out, const Values&... values) {
  static_assert(pattern.whole);
  [&]<std::size_t... k>(std::index_sequence<k...>) {
    ((out.put_known(pattern.texts[k]), put_value_at(out, pattern.values[k], values...)), ...);
  }(std::make_index_sequence<pattern.count>{});
  out.put_known(pattern.texts[pattern.count]);
}

}  // namespace zelvo::messages
