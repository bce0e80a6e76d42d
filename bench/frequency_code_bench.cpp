// The library's code calculation against the plainest integer route to the
// same answer: the step count with its 16 bits reversed, laid out as hex,
// nothing allocated. frequency_code_* time the library's route in the form
// that allocates nothing, as the floor; frequency_code_string_* the same
// through frequency_code's std::u16string.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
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
zelvo::oracle::ByteForm floor_code(const Entry& e) { return byte_form(e.steps, e.kind); }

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
void frequency_code_band_sweep(benchmark::State& state) { run_sweep(state, library_code); }
void floor_band_sweep(benchmark::State& state) { run_sweep(state, floor_code); }
void frequency_code_string_accepted(benchmark::State& state) { run_entries(state, accepted_entries(), library_string); }
void frequency_code_string_refused(benchmark::State& state) { run_entries(state, refused_entries(), library_string); }

BENCHMARK(frequency_code_accepted);
BENCHMARK(frequency_code_refused);
BENCHMARK(floor_accepted);
BENCHMARK(frequency_code_band_sweep)->Unit(benchmark::kMicrosecond);
BENCHMARK(floor_band_sweep)->Unit(benchmark::kMicrosecond);
BENCHMARK(frequency_code_string_accepted);
BENCHMARK(frequency_code_string_refused);

// A floor that gives other answers would make every ratio meaningless.
bool floor_agrees() {
  for (const Entry& e : band_entries()) {
    if (floor_code(e) != library_code(e).text() || floor_code(e) != library_string(e)) return false;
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
    std::fputs("frequency_code_bench: the integer floor and frequency_code disagree\n", stderr);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
