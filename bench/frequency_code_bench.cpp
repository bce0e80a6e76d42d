// The library's code calculation against the plainest integer routes to the
// same answer, nothing allocated: the step count with its 16 bits reversed,
// laid out as hex (floor_*), and the tightest, two table lookups from the
// step count and the code's eight bytes written (tight_floor_*).
// frequency_code_* time the library's route in the form that allocates
// nothing; frequency_code_string_* the same through frequency_code's
// std::u16string.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "byte_form.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/frequency_code.hpp"

namespace {

struct Entry {
  std::u16string text;
  zelvo::Kind kind;
  std::uint16_t steps;  // accepted entries only
};

std::u16string to_u16(const std::string& s) { return {s.begin(), s.end()}; }

std::uint16_t step_count(std::int32_t khz, zelvo::Kind kind) {
  const std::int32_t f = kind == zelvo::Kind::receive ? khz - zelvo::receive_offset_khz : khz;
  return static_cast<std::uint16_t>(f / zelvo::step_khz);
}

// The floor: the byte form of the code, made from integers into eight units
// held by value.
using zelvo::oracle::byte_form;

// The tight floor: the eight bytes as one 64-bit word, first byte lowest,
// looked up by each byte of the step count. The bytes are "FF" H0 K H2 H1
// "0" H3, Hn the digit of the step count's nibble n from the top read
// backwards; the high byte holds H0 and H1, the low byte H2 and H3.
constexpr std::uint64_t byte_at(char c, int place) {
  return std::uint64_t{static_cast<unsigned char>(c)} << (8 * place);
}

constexpr char reversed_nibble_digit(std::uint32_t nibble) {
  return "0123456789ABCDEF"[zelvo::oracle::reversed_16_bits(nibble) >> 12];
}

struct TightTables {
  std::array<std::uint64_t, 256> high{};  // "FF" H0 and H1 "0"
  std::array<std::uint64_t, 256> low{};   // H2 and H3
};

constexpr TightTables tight_tables = [] {
  TightTables t;
  for (std::uint32_t b = 0; b < 256; ++b) {
    t.high[b] = byte_at('F', 0) | byte_at('F', 1) | byte_at(reversed_nibble_digit(b >> 4), 2) |
                byte_at(reversed_nibble_digit(b & 0xFU), 5) | byte_at('0', 6);
    t.low[b] = byte_at(reversed_nibble_digit(b >> 4), 4) | byte_at(reversed_nibble_digit(b & 0xFU), 7);
  }
  return t;
}();

constexpr std::uint64_t kind_byte(zelvo::Kind kind) { return byte_at(kind == zelvo::Kind::receive ? '5' : '6', 3); }

std::uint64_t tight_floor_word(std::uint16_t steps, zelvo::Kind kind) {
  return tight_tables.high[steps >> 8U] | tight_tables.low[steps & 0xFFU] | kind_byte(kind);
}

// The eight bytes of the tight floor's word, to check them.
std::string bytes_of(std::uint64_t word) {
  static_assert(std::endian::native == std::endian::little);
  std::string text(8, ' ');
  std::memcpy(text.data(), &word, sizeof word);
  return text;
}

// Every 25 kHz channel of the band, as receive and as transmit entries.
std::vector<Entry> band_entries() {
  std::vector<Entry> entries;
  for (std::int32_t khz = zelvo::band_low_khz; khz <= zelvo::band_high_khz; khz += zelvo::step_khz) {
    for (const zelvo::Kind kind : {zelvo::Kind::receive, zelvo::Kind::transmit}) {
      entries.push_back({to_u16(std::to_string(khz)), kind, step_count(khz, kind)});
    }
  }
  return entries;
}

// A spread of accepted entries, walked through so no single entry is cached.
std::vector<Entry> accepted_entries() {
  std::vector<Entry> all = band_entries();
  std::vector<Entry> some;
  for (std::size_t i = 0; i < all.size(); i += 151) some.push_back(all[i]);
  return some;
}

// Each way of being refused: outside the band, off the step, no number.
std::vector<Entry> refused_entries() {
  std::vector<Entry> entries;
  for (const char* text : {"399999", "520001", "430010", "430000.6", "", "kHz", "1e400", "455024"}) {
    for (const zelvo::Kind kind : {zelvo::Kind::receive, zelvo::Kind::transmit}) {
      entries.push_back({to_u16(text), kind, 0});
    }
  }
  return entries;
}

// The library's route, as the tool and the web page call it: the code held
// by value, nothing allocated, like the floor's.
zelvo::FixedCode library_code(const Entry& e) { return zelvo::encode(e.text, e.kind).code; }
// The same through frequency_code, whose std::u16string of eight units is
// past libstdc++'s small-string room, so each code allocates.
std::u16string library_string(const Entry& e) { return zelvo::frequency_code(e.text, e.kind); }
zelvo::FixedCode floor_code(const Entry& e) { return byte_form(e.steps, e.kind); }
std::uint64_t tight_floor_code(const Entry& e) { return tight_floor_word(e.steps, e.kind); }

template <typename Code>
void run_entries(benchmark::State& state, const std::vector<Entry>& entries, Code code) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(code(entries[i]));
    i = i + 1 == entries.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

template <typename Code>
void run_sweep(benchmark::State& state, Code code) {
  const std::vector<Entry> entries = band_entries();
  for (auto _ : state) {
    for (const Entry& e : entries) benchmark::DoNotOptimize(code(e));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries.size()));
}

void frequency_code_accepted(benchmark::State& state) { run_entries(state, accepted_entries(), library_code); }
void frequency_code_refused(benchmark::State& state) { run_entries(state, refused_entries(), library_code); }
void floor_accepted(benchmark::State& state) { run_entries(state, accepted_entries(), floor_code); }
void tight_floor_accepted(benchmark::State& state) { run_entries(state, accepted_entries(), tight_floor_code); }
void frequency_code_band_sweep(benchmark::State& state) { run_sweep(state, library_code); }
void floor_band_sweep(benchmark::State& state) { run_sweep(state, floor_code); }
void tight_floor_band_sweep(benchmark::State& state) { run_sweep(state, tight_floor_code); }
void frequency_code_string_accepted(benchmark::State& state) { run_entries(state, accepted_entries(), library_string); }
void frequency_code_string_refused(benchmark::State& state) { run_entries(state, refused_entries(), library_string); }

BENCHMARK(frequency_code_accepted);
BENCHMARK(frequency_code_refused);
BENCHMARK(floor_accepted);
BENCHMARK(tight_floor_accepted);
BENCHMARK(frequency_code_band_sweep)->Unit(benchmark::kMicrosecond);
BENCHMARK(floor_band_sweep)->Unit(benchmark::kMicrosecond);
BENCHMARK(tight_floor_band_sweep)->Unit(benchmark::kMicrosecond);
BENCHMARK(frequency_code_string_accepted);
BENCHMARK(frequency_code_string_refused);

// A floor that gives other answers would make every ratio meaningless.
bool floor_agrees() {
  for (const Entry& e : band_entries()) {
    if (floor_code(e) != library_code(e) || floor_code(e) != library_string(e) ||
        bytes_of(tight_floor_code(e)) != library_code(e)) {
      return false;
    }
  }
  for (const Entry& e : refused_entries()) {
    const zelvo::Encoded fixed = zelvo::encode(e.text, e.kind);
    if (!fixed.refusal || fixed.code != library_string(e) || library_string(e) != zelvo::placeholder_code(e.kind)) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!floor_agrees()) {
    std::fputs("frequency_code_bench: an integer floor and frequency_code disagree\n", stderr);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
