// A pattern read once fills as the pattern itself does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "filled_text.hpp"

namespace {

using zelvo::messages::ReadPattern;
using zelvo::messages::put_filled;
using zelvo::messages::put_read;
using zelvo::messages::read_pattern;

struct Collected {
  std::string text;
  void put(std::string_view part) { text += part; }
};

TEST(ReadPattern, FillsAsThePatternDoes) {
  constexpr std::string_view patterns[] = {
      "", "{0}", "no values", "{0} {1} kHz 不在 {2}–{3} kHz 的频段内", "第 {0} 行（信道 {1}）：", "{3}{2}{1}{0}",
      "{{0}} and {0}", "a{{b}}c", "{{{{", "{", "}", "{x}{0", "{9} past the values", "{1}{1}{1}",
      "{0}{1}{2}{3}{4}{5}{6}{7}",
  };
  for (const std::string_view pattern : patterns) {
    Collected filled;
    put_filled(filled, pattern, std::string_view("a"), std::string_view("bc"), std::string_view("{1}"),
               std::string_view("d"));
    const ReadPattern read = read_pattern(pattern);
    ASSERT_TRUE(read.whole) << pattern;
    Collected from_read;
    put_read(from_read, read, std::string_view("a"), std::string_view("bc"), std::string_view("{1}"),
             std::string_view("d"));
    EXPECT_EQ(from_read.text, filled.text) << pattern;
  }
  // Read at compile time, as the program's own are.
  constexpr ReadPattern place = read_pattern("第 {0} 行：");
  static_assert(place.whole && place.count == 1 && place.texts[0] == "第 " && place.texts[1] == " 行：");
  // More values than a read pattern holds: not read, and so filled from the pattern.
  EXPECT_FALSE(read_pattern("{0}{1}{2}{3}{4}{5}{6}{7}{8}").whole);
  EXPECT_FALSE(read_pattern("{{{{{{{{{{{{{{{{{{0}").whole);
}

}  // namespace
