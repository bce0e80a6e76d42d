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

// What encode says of the entry, as the plain-line path takes it.
std::optional<AsciiCode> encoded(const std::string& entry, Kind kind) {
  const std::optional<Encoded> e = zelvo::encode(entry, kind);
  if (!e || e->refusal) return std::nullopt;
  return ascii_code(e->code);
}

// Every whole kHz from below the band to above it, each asked twice (the
// second answer is the kept one), and texts that are six bytes but not six
// digits, or not six bytes: each as encode has it.
TEST(StepCodes, GiveWhatEncodeGives) {
  StepCodes codes;
  for (const Kind kind : {Kind::receive, Kind::transmit}) {
    for (int khz = 399'000; khz <= 521'000; ++khz) {
      const std::string entry = std::to_string(khz);
      SCOPED_TRACE(entry);
      ASSERT_EQ(codes.code(entry, kind), encoded(entry, kind));
      ASSERT_EQ(codes.code(entry, kind), encoded(entry, kind));
    }
    for (const char* entry : {"43000/", "43000:", "4300 0", "430 00", "+43000", "43000.", "４３", "4300000", "43000",
                              "0430000", "430000.0", "4.3e5", "", "43a000", "\x34\x33\x30\x30\x30\xB0"}) {
      SCOPED_TRACE(entry);
      EXPECT_EQ(codes.code(entry, kind), encoded(entry, kind));
    }
  }
}

}  // namespace
