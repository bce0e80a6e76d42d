// The library's code calculation against the plainest integer route to the
// same answer: the step count with its 16 bits reversed, laid out as hex,
// nothing allocated.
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

void run_entries(benchmark::State& state, const std::vector<Entry>& entries) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Entry& e = entries[i];
    benchmark::DoNotOptimize(zelvo::frequency_code(e.text, e.kind));
    i = i + 1 == entries.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

void frequency_code_accepted(benchmark::State& state) { run_entries(state, accepted_entries()); }
void frequency_code_refused(benchmark::State& state) { run_entries(state, refused_entries()); }

void floor_accepted(benchmark::State& state) {
  const std::vector<Entry> entries = accepted_entries();
  std::size_t i = 0;
  for (auto _ : state) {
    const Entry& e = entries[i];
    benchmark::DoNotOptimize(byte_form(e.steps, e.kind));
    i = i + 1 == entries.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

void frequency_code_band_sweep(benchmark::State& state) {
  const std::vector<Entry> entries = band_entries();
  for (auto _ : state) {
    for (const Entry& e : entries) benchmark::DoNotOptimize(zelvo::frequency_code(e.text, e.kind));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries.size()));
}

void floor_band_sweep(benchmark::State& state) {
  const std::vector<Entry> entries = band_entries();
  for (auto _ : state) {
    for (const Entry& e : entries) benchmark::DoNotOptimize(byte_form(e.steps, e.kind));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries.size()));
}

BENCHMARK(frequency_code_accepted);
BENCHMARK(frequency_code_refused);
BENCHMARK(floor_accepted);
BENCHMARK(frequency_code_band_sweep)->Unit(benchmark::kMicrosecond);
BENCHMARK(floor_band_sweep)->Unit(benchmark::kMicrosecond);

// A floor that gives other answers would make every ratio meaningless.
bool floor_agrees() {
  for (const Entry& e : band_entries()) {
    if (byte_form(e.steps, e.kind) != zelvo::frequency_code(e.text, e.kind)) return false;
  }
  for (const Entry& e : refused_entries()) {
    if (zelvo::frequency_code(e.text, e.kind) != zelvo::placeholder_code(e.kind)) return false;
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
