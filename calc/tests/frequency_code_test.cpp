#include "zelvo/frequency_code.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "byte_form.hpp"

namespace {

using zelvo::frequency_code;
using zelvo::Kind;
using zelvo::oracle::byte_form;

struct Row {
  const char16_t* entry;
  const char16_t* receive;
  const char16_t* transmit;
};

// The same text in both entries gives these two codes.
constexpr Row rows[] = {
    {u"430000", u"FFC54301", u"FF26CC00"},
    {u"400000", u"FFC5EE01", u"FFC61700"},
    {u"520000", u"FF25C501", u"FFA62800"},
    {u"445000", u"FFC51700", u"FF261A01"},
    {u"455025", u"FF258008", u"FF268E09"},
    {u"519975", u"FF25C50E", u"FFA6C80F"},
    {u"400025", u"FFC5EE09", u"FFC61708"},
    {u"399999", u"FF*5**0*", u"FF*6**0*"},
    {u"520001", u"FF*5**0*", u"FF*6**0*"},
    {u"430010", u"FF*5**0*", u"FF*6**0*"},
    {u"430000.5", u"FFC54301", u"FF26CC00"},
    {u"429999.5", u"FFC54301", u"FF26CC00"},
    {u"430000.6", u"FF*5**0*", u"FF*6**0*"},
    {u"", u"FF*5**0*", u"FF*6**0*"},
    // On a step; halfway values round to the even neighbour, off the step.
    {u"430025", u"FFC54309", u"FF26CC08"},
    {u"430024.5", u"FF*5**0*", u"FF*6**0*"},
    {u"430025.5", u"FF*5**0*", u"FF*6**0*"},
    // The band is tested on the value as read, before any rounding.
    {u"399999.6", u"FF*5**0*", u"FF*6**0*"},
    {u"520000.4", u"FF*5**0*", u"FF*6**0*"},
    // Within half a kHz of a step, the step is coded.
    {u"430000.4", u"FFC54301", u"FF26CC00"},
    {u"429999.6", u"FFC54301", u"FF26CC00"},
    // The band is tested before the receive offset: 440000 - 45000 lies
    // below the band, yet 440000 is in it; 530000 - 45000 lies inside the
    // band, yet 530000 is outside.
    {u"440000", u"FFC5DB01", u"FF263200"},
    {u"530000", u"FF*5**0*", u"FF*6**0*"},
};

TEST(FrequencyCode, KnownEntriesGiveTheirCodes) {
  for (const Row& row : rows) {
    SCOPED_TRACE(std::u16string(row.entry).size());
    EXPECT_EQ(frequency_code(row.entry, Kind::receive), row.receive);
    EXPECT_EQ(frequency_code(row.entry, Kind::transmit), row.transmit);
  }
}

std::u16string decimal(std::uint32_t n) {
  const std::string text = std::to_string(n);
  return {text.begin(), text.end()};
}

TEST(FrequencyCode, WholeBandAgreesWithTheByteForm) {
  int checked = 0;
  for (std::uint32_t khz = 400000; khz <= 520000; khz += 25) {
    const std::u16string entry = decimal(khz);
    ASSERT_EQ(frequency_code(entry, Kind::transmit), byte_form(khz / 25, Kind::transmit)) << khz;
    ASSERT_EQ(frequency_code(entry, Kind::receive), byte_form((khz - 45000) / 25, Kind::receive)) << khz;
    // A fraction below half a kHz still codes the same step (520000.4 is
    // outside the band).
    if (khz < 520000) {
      ASSERT_EQ(frequency_code(entry + u".4", Kind::transmit), byte_form(khz / 25, Kind::transmit)) << khz;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 4801);
  // The band ends encode the extreme step counts.
  EXPECT_EQ(frequency_code(u"400000", Kind::receive), byte_form(14200, Kind::receive));
  EXPECT_EQ(frequency_code(u"520000", Kind::transmit), byte_form(20800, Kind::transmit));
}

TEST(FrequencyCode, EveryOffStepFrequencyOfTheBandIsRefused) {
  for (std::uint32_t khz = 400001; khz < 520000; ++khz) {
    if (khz % 25 == 0) continue;
    const std::u16string entry = decimal(khz);
    ASSERT_EQ(frequency_code(entry, Kind::receive), u"FF*5**0*") << khz;
    ASSERT_EQ(frequency_code(entry, Kind::transmit), u"FF*6**0*") << khz;
  }
}

}  // namespace
