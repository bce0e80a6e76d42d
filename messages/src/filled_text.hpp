#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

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
template <typename Text>
void put_value(Text& out, std::string_view value) {
  out.put(value);
}
template <typename Text, typename Integer>
  requires std::is_integral_v<Integer>
void put_value(Text& out, Integer value) {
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
void put_pattern(Text& out, std::string_view pattern, PutAt put_at) {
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

template <typename Text, typename... Values>
void put_filled(Text& out, std::string_view pattern, const Values&... values) {
  put_pattern(out, pattern, [&](std::size_t index) {
    std::size_t k = 0;
    ((k++ == index ? put_value(out, values) : void()), ...);
  });
}

}  // namespace zelvo::messages
