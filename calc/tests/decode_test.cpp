#include "zelvo/decode.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "byte_form.hpp"
#include "zelvo/encode.hpp"

namespace {

using zelvo::CodeFault;
using zelvo::decode;
using zelvo::Decoding;
using zelvo::Kind;
using Reason = CodeFault::Reason;
using zelvo::oracle::byte_form;

// Widens char by char, which is right for ASCII only; it is given decimal digits here.
std::u16string ascii16(const std::string& s) { return {s.begin(), s.end()}; }

// For failure messages: the code with anything beyond ASCII as "?".
std::string shown(std::u16string_view code) {
  std::string out;
  for (const char16_t c : code) out += c < 0x80 ? static_cast<char>(c) : '?';
  // Keeps the entry of 100000 characters out of the failure output.
  return out.size() < 20 ? out : "(long)";
}

TEST(Decode, KnownCodesGiveTheirFrequencies) {
  const struct {
    const char16_t* code;
    Kind kind;
    std::int32_t khz;
    std::int32_t steps;
  } cases[] = {
      {u"FFC54301", Kind::receive, 430000, 15400}, {u"FF26CC00", Kind::transmit, 430000, 17200},
      {u"FFC5EE01", Kind::receive, 400000, 14200}, {u"FFA62800", Kind::transmit, 520000, 20800},
      {u"FF25C50E", Kind::receive, 519975, 18999}, {u"FFC5DB01", Kind::receive, 440000, 15800},
      {u"ffc54301", Kind::receive, 430000, 15400}, {u"fF26cC08", Kind::transmit, 430025, 17201},
      // Read as an entry is: blanks around passed over, full-width forms as ASCII.
      {u" FFC54301", Kind::receive, 430000, 15400},  {u"\u3000FF26CC00\r\n", Kind::transmit, 430000, 17200},
      {u"ＦＦC54301", Kind::receive, 430000, 15400}, {u"FFC5430１", Kind::receive, 430000, 15400},
      {u"ｆｆ２６ｃｃ００", Kind::transmit, 430000, 17200},
  };
  for (const auto& c : cases) {
    const Decoding d = decode(c.code);
    SCOPED_TRACE(shown(c.code));
    EXPECT_FALSE(d.fault);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.frequency_khz, c.khz);
    EXPECT_EQ(d.steps, c.steps);
  }
}

TEST(Decode, SaysWhyATextIsNotACode) {
  const struct {
    std::u16string code;
    Reason reason;
    std::size_t length;
    std::size_t position;
    char32_t character;
  } cases[] = {
      {u"", Reason::wrong_length, 0, 0, 0},
      {u"FFC5430", Reason::wrong_length, 7, 0, 0},
      {u"FFC543010", Reason::wrong_length, 9, 0, 0},
      {std::u16string(100000, u'F'), Reason::wrong_length, 100000, 0, 0},
      {u"FFC5430😀", Reason::not_hexadecimal, 8, 8, U'😀'},  // a pair is one character
      {std::u16string(u"FFC5430\xD800", 8), Reason::not_hexadecimal, 8, 8, 0xD800},
      {std::u16string(u"FFC543\xDC00\xD800", 8), Reason::seventh_not_zero, 8, 7, 0xDC00},
      {u"EFC54301", Reason::no_ff, 8, 1, U'E'},
      {u"F0C54301", Reason::no_ff, 8, 2, U'0'},
      {u"FFC74301", Reason::bad_kind_digit, 8, 4, U'7'},
      {u"FFC*4301", Reason::bad_kind_digit, 8, 4, U'*'},
      {u"FF*7**0*", Reason::bad_kind_digit, 8, 4, U'7'},
      {u"FFC54311", Reason::seventh_not_zero, 8, 7, U'1'},
      {u"FF*5**1*", Reason::seventh_not_zero, 8, 7, U'1'},
      {u"FF*5**0*", Reason::placeholder, 8, 0, 0},
      {u"ff*6**0*", Reason::placeholder, 8, 0, 0},
      {u"FF*54301", Reason::not_hexadecimal, 8, 3, U'*'},
      {u"FFG54301", Reason::not_hexadecimal, 8, 3, U'G'},
      {u"FFC5x301", Reason::not_hexadecimal, 8, 5, U'x'},
      {u"FFC54 01", Reason::not_hexadecimal, 8, 6, U' '},
      {u"FFC5430g", Reason::not_hexadecimal, 8, 8, U'g'},
      {u"FF050000", Reason::outside_band, 8, 0, 0},  // 0 steps: 45000 kHz
      {u"FFF5FF0F", Reason::outside_band, 8, 0, 0},  // 65535 steps
      {u"FF060000", Reason::outside_band, 8, 0, 0},  // transmit 0 kHz
      // Blanks around are left out of the length; a place counts them, and
      // the character is the one given, full-width or not.
      {u" \t\u3000\r\n", Reason::wrong_length, 0, 0, 0},
      {u" FFC5430\t", Reason::wrong_length, 7, 0, 0},
      {u"\u3000 FFC543010", Reason::wrong_length, 9, 0, 0},
      {u"  FFG54301", Reason::not_hexadecimal, 8, 5, U'G'},
      {u"\u3000ＦＦＧ５４３０１\n", Reason::not_hexadecimal, 8, 4, U'Ｇ'},
      {u" ＥＦC54301", Reason::no_ff, 8, 2, U'Ｅ'},
      {u"ＦＦ＊５＊＊０＊ ", Reason::placeholder, 8, 0, 0},
      {u"FFC5\u30004301", Reason::wrong_length, 9, 0, 0},  // a blank inside is a character
      {u"\tFFC5430\uFF47", Reason::not_hexadecimal, 8, 9, U'\uFF47'},  // full-width g
      {std::u16string(u" FFC5430\xD800", 9), Reason::not_hexadecimal, 8, 9, 0xD800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(shown(c.code));
    const Decoding d = decode(c.code);
    ASSERT_TRUE(d.fault.has_value());
    EXPECT_EQ(d.fault->reason, c.reason);
    EXPECT_EQ(d.fault->length, c.length);
    EXPECT_EQ(d.fault->position, c.position);
    EXPECT_EQ(d.fault->character, c.character);
  }
}

// One step below the lowest receive channel, 14200. The kind, steps and frequency are filled in
// although a fault is set, so a caller can still say what the code stands for.
TEST(Decode, OutsideBandCodesTellWhatTheyStandFor) {
  const Decoding below = decode(u"FFC5EE0E");  // 14199 receive steps: 399975 kHz
  ASSERT_TRUE(below.fault);
  EXPECT_EQ(below.fault->reason, Reason::outside_band);
  EXPECT_EQ(below.kind, Kind::receive);
  EXPECT_EQ(below.steps, 14199);
  EXPECT_EQ(below.frequency_khz, 399975);
}

// Every 16-bit step count of both kinds, written independently of the
// library: the count comes back, and the code is accepted exactly when its
// frequency lies in the band, where encoding that frequency gives it again
// (every channel of the band: encode, then decode).
TEST(Decode, EveryStepCountOfBothKinds) {
  for (const Kind kind : {Kind::receive, Kind::transmit}) {
    const std::int32_t offset = kind == Kind::receive ? zelvo::receive_offset_khz : 0;
    for (std::int32_t steps = 0; steps <= 0xFFFF; ++steps) {
      const std::u16string code = byte_form(static_cast<std::uint32_t>(steps), kind).units();
      const std::int32_t khz = steps * 25 + offset;
      const Decoding d = decode(code);
      ASSERT_EQ(d.steps, steps);
      ASSERT_EQ(d.kind, kind);
      ASSERT_EQ(d.frequency_khz, khz);
      const bool in_band = khz >= 400000 && khz <= 520000;
      ASSERT_EQ(d.fault.has_value(), !in_band) << steps;
      if (in_band) {
        const std::u16string entry = ascii16(std::to_string(khz));
        ASSERT_EQ(zelvo::frequency_code(entry, kind), code) << steps;
        const zelvo::Encoded e = zelvo::encode(entry, kind);
        ASSERT_FALSE(e.refusal) << khz;
        ASSERT_EQ(e.code, code) << khz;
      } else {
        ASSERT_EQ(d.fault->reason, Reason::outside_band) << steps;
      }
    }
  }
}

// Any text of eight characters, written in full-width forms with blanks
// around it, reads as the text itself: every 16-bit step count of both
// kinds, and each place in turn spoilt. A fault is placed past the blanks
// and names the full-width character given.
TEST(Decode, FullWidthCodesInBlanksReadAsTheirAsciiForms) {
  const std::u16string front = u" \u3000\t";
  const auto full_width = [](std::u16string_view ascii) {
    std::u16string out;
    for (const char16_t c : ascii) out += static_cast<char16_t>(c - u'!' + u'\uFF01');
    return out;
  };
  for (const Kind kind : {Kind::receive, Kind::transmit}) {
    for (std::int32_t steps = 0; steps <= 0xFFFF; ++steps) {
      std::u16string code = byte_form(static_cast<std::uint32_t>(steps), kind).units();
      const std::size_t spoilt = static_cast<std::size_t>(steps) % 9;  // 0: none
      if (spoilt != 0) code[spoilt - 1] = u"GZ7Q*#x?"[spoilt - 1];
      const Decoding ascii = decode(code);
      const Decoding wide = decode(front + full_width(code) + u"\r\n\u3000");
      ASSERT_EQ(wide.fault.has_value(), ascii.fault.has_value()) << steps;
      ASSERT_EQ(wide.kind, ascii.kind) << steps;
      ASSERT_EQ(wide.steps, ascii.steps) << steps;
      ASSERT_EQ(wide.frequency_khz, ascii.frequency_khz) << steps;
      if (!ascii.fault) continue;
      ASSERT_EQ(wide.fault->reason, ascii.fault->reason) << steps;
      ASSERT_EQ(wide.fault->length, 8u);
      if (ascii.fault->position == 0) {
        ASSERT_EQ(wide.fault->position, 0u) << steps;
        continue;
      }
      ASSERT_EQ(wide.fault->position, ascii.fault->position + front.size()) << steps;
      ASSERT_EQ(wide.fault->character, ascii.fault->character - U'!' + U'\uFF01') << steps;
    }
  }
}

}  // namespace
