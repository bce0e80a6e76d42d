#include "step_codes.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using zelvo::Encoded;
using zelvo::Kind;
using zelvo::cli::ascii_code;
using zelvo::cli::AsciiCode;
using zelvo::cli::StepCodes;

// A code, or what the refusal gave: as the plain-line path takes them.
struct Answer {
  std::optional<AsciiCode> code;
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

// What encode says of the entry.
Answer encoded(const std::string& entry, Kind kind) {
  const std::optional<Encoded> e = zelvo::encode(entry, kind);
  if (!e) return {};
  if (e->refusal) return {std::nullopt, e};
  return {ascii_code(e->code), std::nullopt};
}

Answer asked(StepCodes& codes, const std::string& entry, Kind kind) {
  Answer answer;
  if (const AsciiCode* const code = codes.code(entry, kind)) {
    answer.code = *code;
  } else {
    answer.refused = codes.refused();
  }
  return answer;
}

// Every whole kHz from below the band to above it, each asked twice (the
// second answer is the kept one), refusals with what encode refused them by, and texts that are six bytes but not six
// digits, or not six bytes: each as encode has it.
TEST(StepCodes, GiveWhatEncodeGives) {
  StepCodes codes;
  for (const Kind kind : {Kind::receive, Kind::transmit}) {
    for (int khz = 399'000; khz <= 521'000; ++khz) {
      const std::string entry = std::to_string(khz);
      SCOPED_TRACE(entry);
      ASSERT_EQ(asked(codes, entry, kind), encoded(entry, kind));
      ASSERT_EQ(asked(codes, entry, kind), encoded(entry, kind));
    }
    for (const char* entry : {"43000/", "43000:", "4300 0", "430 00", "+43000", "43000.", "４３", "4300000", "43000",
                              "0430000", "430000.0", "4.3e5", "", "43a000", "\x34\x33\x30\x30\x30\xB0"}) {
      SCOPED_TRACE(entry);
      EXPECT_EQ(asked(codes, entry, kind), encoded(entry, kind));
    }
  }
}

// Every byte at every place of an entry on the band's steps: only digits
// make a number of it, whatever the byte's bits.
TEST(StepCodes, EveryByteInEveryPlace) {
  StepCodes codes;
  for (const Kind kind : {Kind::receive, Kind::transmit}) {
    for (std::size_t place = 0; place < 6; ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string entry = "430025";
        entry[place] = static_cast<char>(byte);
        SCOPED_TRACE(testing::PrintToString(entry));
        ASSERT_EQ(asked(codes, entry, kind), encoded(entry, kind));
      }
    }
  }
}

}  // namespace
