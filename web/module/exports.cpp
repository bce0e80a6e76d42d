// The library's C interface for a web page: the page writes an entry's UTF-16
// code units into memory it asked the module for, and reads back the eight
// code units of the code and why an entry was refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zelvo/encode.hpp"
#include "zelvo/frequency_code.hpp"

#define ZELVO_EXPORT(name) extern "C" [[clang::export_name(#name)]]

namespace {

// What zelvo_encode returns besides a frequency code.
constexpr std::int32_t bad_kind = -1;
constexpr std::int32_t accepted = 0;

std::int32_t refusal_result(zelvo::Refusal::Reason reason) {
  using R = zelvo::Refusal::Reason;
  switch (reason) {
    case R::no_number:
      return 1;
    case R::too_large:
      return 2;
    case R::outside_band:
      return 3;
    case R::off_step:
      return 4;
  }
  return 1;
}

}  // namespace

// Room for units UTF-16 code units (at least one, so that the empty entry
// has an address too). Running out of memory traps.
ZELVO_EXPORT(zelvo_alloc) char16_t* zelvo_alloc(std::size_t units) {
  return new char16_t[std::max<std::size_t>(units, 1)];
}

// Gives back what zelvo_alloc handed out.
ZELVO_EXPORT(zelvo_free) void zelvo_free(char16_t* text) { delete[] text; }

// Codes the entry of length code units at entry as a receive (kind 0) or
// transmit (kind 1) frequency and writes the eight code units of the code,
// or of the placeholder, at code. Returns 0 for a frequency code; 1 when the
// entry does not start with a number, 2 when the number does not fit a
// double, 3 when it lies outside the band, 4 when it is off the channel step;
// -1, writing nothing, for another kind.
ZELVO_EXPORT(zelvo_encode)
std::int32_t zelvo_encode(const char16_t* entry, std::size_t length, std::int32_t kind, char16_t* code) {
  if (kind != 0 && kind != 1) return bad_kind;
  const zelvo::Encoded e =
      zelvo::encode(std::u16string_view(entry, length), kind == 0 ? zelvo::Kind::receive : zelvo::Kind::transmit);
  std::ranges::copy(e.code.bytes(), code);  // ASCII: each byte is its own unit
  return e.refusal ? refusal_result(e.refusal->reason) : accepted;
}
