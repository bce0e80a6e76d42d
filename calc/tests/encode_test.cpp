#include "zelvo/encode.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using zelvo::encode;
using zelvo::Encoded;
using zelvo::Kind;
using zelvo::Refusal;
using Reason = Refusal::Reason;

TEST(Encode, AcceptedEntriesCarryNoRefusal) {
  const Encoded e = encode(u"430000", Kind::receive);
  EXPECT_EQ(e.code, u"FFC54301");
  EXPECT_FALSE(e.refusal.has_value());
}

TEST(Encode, SaysWhyAnEntryIsRefused) {
  const struct {
    const char16_t* entry;
    Kind kind;
    Reason reason;
    double value;
    std::int32_t below;
    std::int32_t above;
  } cases[] = {
      {u"", Kind::receive, Reason::no_number, 0, 0, 0},
      {u"kHz", Kind::transmit, Reason::no_number, 0, 0, 0},
      {u"1e400", Kind::receive, Reason::too_large, 0, 0, 0},
      {u"399999", Kind::receive, Reason::outside_band, 399999, 0, 0},
      {u"520000.4", Kind::transmit, Reason::outside_band, 520000.4, 0, 0},
      {u"-430000", Kind::transmit, Reason::outside_band, -430000, 0, 0},
      {u"0", Kind::transmit, Reason::outside_band, 0, 0, 0},
      {u"430010", Kind::receive, Reason::off_step, 430010, 430000, 430025},
      {u"430024.5", Kind::transmit, Reason::off_step, 430024.5, 430000, 430025},
      {u"430025.5", Kind::receive, Reason::off_step, 430025.5, 430025, 430050},
      {u"400001", Kind::transmit, Reason::off_step, 400001, 400000, 400025},
      {u"519999", Kind::receive, Reason::off_step, 519999, 519975, 520000},
  };
  for (const auto& c : cases) {
    const Encoded e = encode(c.entry, c.kind);
    EXPECT_EQ(e.code, zelvo::placeholder_code(c.kind)) << c.value;
    ASSERT_TRUE(e.refusal.has_value()) << c.value;
    EXPECT_EQ(e.refusal->reason, c.reason) << c.value;
    EXPECT_EQ(e.refusal->value, c.value);
    EXPECT_EQ(e.refusal->below_khz, c.below) << c.value;
    EXPECT_EQ(e.refusal->above_khz, c.above) << c.value;
  }
}

TEST(Encode, OffStepNeighboursAreAccepted) {
  for (double khz = 400000.6; khz < 520000; khz += 333.7) {
    const Encoded e = encode(std::u16string(u"") + [&] {
      const std::string text = std::to_string(khz);
      return std::u16string(text.begin(), text.end());
    }(), Kind::receive);
    if (!e.refusal) continue;
    ASSERT_EQ(e.refusal->reason, Reason::off_step) << khz;
    for (const std::int32_t neighbour : {e.refusal->below_khz, e.refusal->above_khz}) {
      const std::string text = std::to_string(neighbour);
      EXPECT_FALSE(encode(std::u16string(text.begin(), text.end()), Kind::receive).refusal) << neighbour;
    }
    EXPECT_LT(e.refusal->below_khz, khz);
    EXPECT_GT(e.refusal->above_khz, khz);
    EXPECT_EQ(e.refusal->above_khz - e.refusal->below_khz, 25);
  }
}

TEST(Encode, PlaceholdersOfBothKinds) {
  EXPECT_EQ(zelvo::placeholder_code(Kind::receive), u"FF*5**0*");
  EXPECT_EQ(zelvo::placeholder_code(Kind::transmit), u"FF*6**0*");
}

// Whatever a user pastes gives a placeholder of the right kind, quickly.
TEST(Encode, HostileTextsGivePlaceholdersOfTheirKind) {
  const std::u16string texts[] = {
      std::u16string(1 << 20, u'9'),                          // a mebibyte of digits
      std::u16string(1 << 20, u' '),                          // a mebibyte of blanks
      u"430000" + std::u16string(1 << 20, u'1'),              // far too large once read whole
      std::u16string(u"\xD800\xDC00\xD800", 3),               // an unpaired surrogate
      std::u16string(u"\xDFFF" u"430000", 7),                 // a lone low surrogate first
      std::u16string(u"\0" u"430000", 7),                     // NUL first
      u"\u200F430000",                                        // right-to-left mark first
      u"\u202E000034",                                        // right-to-left override
      u"\x01\x02\x1B[31m",                                    // control characters
      u"\uFEFF430000",                                        // byte-order mark first
      u"٤٣٠٠٠٠",                                              // Arabic-Indic digits
      u"430000" + std::u16string(1 << 20, u'\u3000') + u"1",  // blanks then more digits
  };
  for (const std::u16string& text : texts) {
    EXPECT_EQ(encode(text, Kind::receive).code, u"FF*5**0*") << text.size();
    EXPECT_EQ(encode(text, Kind::transmit).code, u"FF*6**0*") << text.size();
  }
}

TEST(Encode, TrailingHostileTextsAreIgnored) {
  const std::u16string tails[] = {
      std::u16string(u"\0" u"999", 4), std::u16string(u"\xD800", 1), u"\u200F", u"kHz\u202E",
      std::u16string(1 << 20, u'x'),
  };
  for (const std::u16string& tail : tails) {
    EXPECT_EQ(encode(u"430000" + tail, Kind::receive).code, u"FFC54301") << tail.size();
    EXPECT_EQ(encode(u"430000" + tail, Kind::transmit).code, u"FF26CC00") << tail.size();
  }
}

// The answer for bytes is the answer for the same characters in UTF-16,
// refusal and all, or nothing at all.
void expect_same_as_wide(std::string_view entry) {
  const std::u16string wide(entry.begin(), entry.end());
  for (const Kind kind : {Kind::receive, Kind::transmit}) {
    const std::optional<Encoded> narrow = encode(entry, kind);
    if (!narrow) continue;
    const Encoded expected = encode(wide, kind);
    ASSERT_EQ(narrow->code, expected.code) << entry;
    ASSERT_EQ(narrow->refusal.has_value(), expected.refusal.has_value()) << entry;
    if (!expected.refusal) continue;
    EXPECT_EQ(narrow->refusal->reason, expected.refusal->reason) << entry;
    EXPECT_EQ(narrow->refusal->value, expected.refusal->value) << entry;
    EXPECT_EQ(narrow->refusal->below_khz, expected.refusal->below_khz) << entry;
    EXPECT_EQ(narrow->refusal->above_khz, expected.refusal->above_khz) << entry;
  }
}

TEST(Encode, PlainBytesCodeAsTheirUtf16Does) {
  // Every whole kHz across the band and past both ends, and the fractions
  // around a step and its halfway points.
  for (int khz = 399900; khz <= 520100; ++khz) {
    const std::string text = std::to_string(khz);
    ASSERT_TRUE(encode(text, Kind::receive)) << text;
    expect_same_as_wide(text);
  }
  for (const char* fraction : {".", ".0", ".49", ".5", ".51", ".4999999", ".5000001", ".25", ".75"}) {
    for (const char* whole : {"400000", "430000", "430012", "430013", "519999", "520000", "399999"}) {
      const std::string text = std::string(whole) + fraction;
      ASSERT_TRUE(encode(text, Kind::transmit)) << text;
      expect_same_as_wide(text);
    }
  }
  expect_same_as_wide(".5");
  expect_same_as_wide("000000000430000");
}

// Six bytes take the short way when all are digits: any byte in any place
// of an entry on a step gives what its UTF-16 unit gives, code and refusal.
TEST(Encode, SixBytesCodeAsTheirUtf16Does) {
  for (std::size_t place = 0; place < 6; ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text = "430025";
      text[place] = static_cast<char>(byte);
      if (byte >= '0' && byte <= '9') {
        ASSERT_TRUE(encode(text, Kind::receive)) << place << " " << byte;
      }
      expect_same_as_wide(text);
    }
  }
}

TEST(Encode, OnlyPlainBytesAreCodedAsBytes) {
  using namespace std::string_view_literals;
  const std::string_view refused[] = {
      "",           ".",
      "..",         "430000..",
      "4.3.0",      " 430000",
      "430000 ",    "+430000",
      "-430000",    "4.3e5",
      "430000kHz",  "0000000000430000",
      "430\0000"sv, "\xEF\xBC\x94\xEF\xBC\x93",
      "430,5",
  };
  for (const std::string_view text : refused) {
    EXPECT_FALSE(encode(text, Kind::receive)) << text;
  }
  // Any byte in any of the first places: not plain, or coded as its UTF-16
  // unit is.
  for (std::size_t place = 0; place < 9; ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text = "430000.25";
      text[place] = static_cast<char>(byte);
      if (byte >= 0x80) {
        EXPECT_FALSE(encode(text, Kind::receive)) << place << " " << byte;
      }
      expect_same_as_wide(text);
    }
  }
}

}  // namespace
