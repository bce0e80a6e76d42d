// Any text as an entry. Every code the library gives decodes to the same
// kind and to a frequency that codes to the same code again, and the
// library's code and its string agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "utf16_units.hpp"
#include "zelvo/decode.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/frequency_code.hpp"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string entry = utf16_units(data, size);

  for (const Kind kind : {Kind::receive, Kind::transmit}) {
    const Encoded encoding = encode(entry, kind);
    if (frequency_code(entry, kind) != encoding.code.units()) std::abort();
    if (encoding.refusal) {
      if (encoding.code != placeholder_code(kind)) std::abort();
      continue;
    }
    const Decoding decoding = decode(encoding.code.units());
    if (decoding.fault || decoding.kind != kind) std::abort();
    if (decoding.frequency_khz < band_low_khz || decoding.frequency_khz > band_high_khz ||
        decoding.frequency_khz % step_khz != 0) {
      std::abort();
    }
    const std::string khz = std::to_string(decoding.frequency_khz);
    if (encode(std::u16string(khz.begin(), khz.end()), kind).code != encoding.code) std::abort();
  }
  return 0;
}
