#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "zelvo/encode.hpp"

namespace {

using zelvo::Encoded;
using zelvo::FixedCode;
using zelvo::Kind;

// A code, or what the refusal gave: as a list's plain-line path takes them.
struct Answer {
  std::optional<FixedCode> code;
  std::optional<Encoded> refused;
  friend bool operator==(const Answer& a, const Answer& b) {
    if (a.code != b.code || a.refused.has_value() != b.refused.has_value()) return false;
    if (!a.refused) return true;
    const zelvo::Refusal& x = *a.refused->refusal;
    const zelvo::Refusal& y = *b.refused->refusal;
    return a.refused->code == b.refused->code && x.reason == y.reason && x.value == y.value &&
           x.below_khz == y.below_khz && x.above_khz == y.above_khz;
  }
};

// What a list's plain-line path makes of an entry's bytes: encode of them.
std::optional<Answer> as_bytes(const std::string& entry, Kind kind) {
  const std::optional<Encoded> e = zelvo::encode(entry, kind);
  if (!e) return std::nullopt;
  if (e->refusal) return Answer{std::nullopt, e};
  return Answer{e->code, std::nullopt};
}

// What the UTF-16 form says of the same characters, its code's units all
// ASCII.
Answer as_utf16(const std::string& entry, Kind kind) {
  const Encoded e = zelvo::encode(std::u16string(entry.begin(), entry.end()), kind);
  if (e.refusal) return {std::nullopt, e};
  for (const char16_t unit : e.code.units()) EXPECT_LT(unit, 0x80) << entry;
  return {e.code, std::nullopt};
}

// Every whole kHz from below the band to above it, refusals with what
// encode refused them by, and texts that are six bytes but not six digits,
// or not six bytes: each as the UTF-16 form has it, where the bytes are
// plain enough to be coded as bytes at all.
TEST(AsciiEntry, GivesWhatTheUtf16FormGives) {
  for (const Kind kind : {Kind::receive, Kind::transmit}) {
    for (int khz = 399'000; khz <= 521'000; ++khz) {
      const std::string entry = std::to_string(khz);
      SCOPED_TRACE(entry);
      const std::optional<Answer> narrow = as_bytes(entry, kind);
      ASSERT_TRUE(narrow);
      ASSERT_EQ(*narrow, as_utf16(entry, kind));
    }
    for (const char* entry : {"43000/", "43000:", "4300 0", "430 00", "+43000", "43000.", "４３", "4300000", "43000",
                              "0430000", "430000.0", "4.3e5", "", "43a000", "\x34\x33\x30\x30\x30\xB0"}) {
      SCOPED_TRACE(entry);
      if (const std::optional<Answer> narrow = as_bytes(entry, kind)) {
        EXPECT_EQ(*narrow, as_utf16(entry, kind));
      }
    }
  }
}

// Every byte at every place of an entry on the band's steps: only digits
// make a number of it, whatever the byte's bits, and the rest are left to
// the UTF-16 form or refused as it refuses them.
TEST(AsciiEntry, EveryByteInEveryPlace) {
  for (const Kind kind : {Kind::receive, Kind::transmit}) {
    for (std::size_t place = 0; place < 6; ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string entry = "430025";
        entry[place] = static_cast<char>(byte);
        SCOPED_TRACE(testing::PrintToString(entry));
        const std::optional<Answer> narrow = as_bytes(entry, kind);
        if (byte >= '0' && byte <= '9') {
          ASSERT_TRUE(narrow);
        }
        if (byte >= 0x80) {
          ASSERT_FALSE(narrow);
        }
        if (narrow) {
          ASSERT_EQ(*narrow, as_utf16(entry, kind));
        }
      }
    }
  }
}

}  // namespace
