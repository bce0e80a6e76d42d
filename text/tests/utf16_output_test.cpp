#include "zelvo/text/text_encoding.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zelvo::text::TextOutput;
using zelvo::text::Utf16Order;
using zelvo::text::Utf16Output;
using zelvo::text::Writer;

// The units' bytes as a little-endian UTF-16 file has them, after its mark.
std::string little_endian(std::u16string_view units) {
  std::string out = "\xFF\xFE";
  for (const char16_t u : units) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}

// What Utf16Output writes for text handed over in the given pieces.
std::string written(const std::vector<std::string_view>& pieces) {
  TextOutput sink;
  Writer out(sink);
  Utf16Output wide(out, Utf16Order::little);
  for (const std::string_view piece : pieces) wide.write(piece);
  wide.finish();
  out.flush();
  return sink.text;
}

// The UTF-16 stream reads UTF-8 by the same rule as utf16_from_utf8 (one
// U+FFFD for each maximal subpart of an ill-formed sequence), except that
// a surrogate's three-byte form is the surrogate, so that units read by
// Utf16Input come back. However the text is cut into two writes, the
// units are the same.
TEST(Utf16Output, ReadsUtf8ByTheOneRuleWhereverAWriteEnds) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"rx,tx\r\n", u"rx,tx\r\n"},
      {"\xE6\x8E\xA5\xE6\x94\xB6", u"接收"},
      {"\xF0\x9F\x98\x80", u"😀"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"\xED\xA0\x80", std::u16string(u"\xD800", 1)},  // lone units, as WTF-8 writes them
      {"\xED\xBF\xBF" "a", std::u16string(u"\xDFFF" u"a", 2)},
      {"\xED\xA0\xBD\xED\xB8\x80", u"😀"},            // the two halves of a pair, one by one
      {"\x80", u"\uFFFD"},                            // stray continuations
      {"\xBF\x80" "a", u"\uFFFD\uFFFD" "a"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                  // overlong "/"
      {"\xC1\xBF", u"\uFFFD\uFFFD"},
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},        // overlong, three bytes
      {"\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // bytes that never start a sequence
      {"\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xFE\xFF" "a", u"\uFFFD\uFFFD" "a"},
      {"\xE6\x8E", u"\uFFFD"},                        // cut off at the end: one U+FFFD
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xE6\x8E" "4", u"\uFFFD" "4"},                // cut off by a digit, which stays
      {"\xF0\x9F\x98" "x\xE6\x8E\xA5", u"\uFFFD" "x接"},
      {"\xE6\xE6\x8E\xA5", u"\uFFFD接"},              // a new lead ends the old one
      {"\xC2\xE6\x8E\xA5\xC2", u"\uFFFD接\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.utf8));
    const std::string want = little_endian(c.utf16);
    EXPECT_EQ(written({c.utf8}), want);
    const std::string_view text = c.utf8;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      EXPECT_EQ(written({text.substr(0, cut), text.substr(cut)}), want) << "cut after " << cut;
    }
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < text.size(); ++i) bytes.push_back(text.substr(i, 1));
    EXPECT_EQ(written(bytes), want) << "a byte a write";
  }
}

// Where the text holds no surrogate's form, the stream and the conversion
// agree, for every text of up to three bytes from a set that crosses every
// boundary of the rule.
TEST(Utf16Output, AgreesWithTheConversion) {
  const unsigned char bytes[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                 0xDF, 0xE0, 0xE1, 0xEC, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xF8, 0xFF};
  std::vector<std::string> texts;
  for (const unsigned char a : bytes) {
    texts.push_back(std::string(1, static_cast<char>(a)));
    for (const unsigned char b : bytes) {
      texts.push_back(std::string{static_cast<char>(a), static_cast<char>(b)});
      for (const unsigned char c : bytes) {
        texts.push_back(std::string{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
      }
    }
  }
  for (const std::string& t : texts) {
    ASSERT_EQ(written({t}), little_endian(zelvo::text::utf16_from_utf8(t))) << testing::PrintToString(t);
  }
}

}  // namespace
