// Any text as a frequency in MHz. What reads as hertz reads the same again
// from its own six-decimal form, its kHz text gives those hertz back digit
// for digit, and so does its text in either unit with the unit after it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "zelvo/lists/frequency_cell.hpp"

using namespace zelvo::lists;

namespace {

// The hertz of a kHz text as khz_text writes it: digits, then at most three
// decimals.
std::int64_t hertz_of_khz(const std::string& text) {
  std::int64_t whole = 0;
  std::int64_t milli = 0;
  int decimals = -1;
  for (const char c : text) {
    if (c == '.') {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') std::abort();
    if (decimals < 0) {
      whole = whole * 10 + (c - '0');
    } else {
      milli = milli * 10 + (c - '0');
      ++decimals;
    }
  }
  if (decimals > 3) std::abort();
  for (int i = decimals < 0 ? 0 : decimals; i < 3; ++i) milli *= 10;
  return whole * 1000 + milli;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const MhzReading reading = read_mhz(text);
  if (reading.outcome != MhzReading::Outcome::hertz) return 0;
  if (reading.hertz < 0) std::abort();

  char again[40];
  std::snprintf(again, sizeof again, "%lld.%06lld", static_cast<long long>(reading.hertz / 1'000'000),
                static_cast<long long>(reading.hertz % 1'000'000));
  const MhzReading second = read_mhz(again);
  if (second.outcome != MhzReading::Outcome::hertz || second.hertz != reading.hertz) std::abort();
  if (hertz_of_khz(khz_text(reading.hertz)) != reading.hertz) std::abort();
  // Written in either unit with that unit after it, it reads as the same
  // hertz whatever the column's unit.
  for (const Unit unit : {Unit::mhz, Unit::khz}) {
    const std::string written = decimal_text(reading.hertz, unit) + (unit == Unit::mhz ? " MHz" : " kHz");
    for (const Unit column : {Unit::mhz, Unit::khz}) {
      const MhzReading back = read_frequency(written, column);
      if (back.outcome != MhzReading::Outcome::hertz || back.hertz != reading.hertz || back.unit != unit) std::abort();
    }
  }
  // The text itself with a unit after it reads in that unit.
  const MhzReading as_khz = read_frequency(text + "kHz", Unit::mhz);
  if (as_khz.unit != Unit::khz) std::abort();
  return 0;
}
