// Any text gives the placeholder of its kind or a well-formed code of its
// kind: "FF" H kind-digit H H "0" H, H an upper-case hexadecimal digit.
// The same bytes as a text of bytes code as plain digits only as their
// UTF-16 does. A blank after a text, which sends it to the general reading
// past the digits read a word at a time, changes neither code nor refusal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "utf16_units.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/frequency_code.hpp"

namespace {

bool is_hex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

bool well_formed(const std::u16string& code, char16_t kind_digit) {
  if (code.size() != 8 || code[0] != u'F' || code[1] != u'F' || code[3] != kind_digit) return false;
  const bool placeholder = code[2] == u'*' && code[4] == u'*' && code[5] == u'*' && code[6] == u'0' && code[7] == u'*';
  const bool real = is_hex(code[2]) && is_hex(code[4]) && is_hex(code[5]) && code[6] == u'0' && is_hex(code[7]);
  return placeholder || real;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string entry = utf16_units(data, size);
  if (!well_formed(zelvo::frequency_code(entry, zelvo::Kind::receive), u'5')) std::abort();
  if (!well_formed(zelvo::frequency_code(entry, zelvo::Kind::transmit), u'6')) std::abort();
  for (const zelvo::Kind kind : {zelvo::Kind::receive, zelvo::Kind::transmit}) {
    const zelvo::Encoded coded = zelvo::encode(entry, kind), read_in_full = zelvo::encode(entry + u" ", kind);
    if (coded.code != read_in_full.code || coded.refusal.has_value() != read_in_full.refusal.has_value()) std::abort();
  }

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string units(bytes.begin(), bytes.end());
  for (const zelvo::Kind kind : {zelvo::Kind::receive, zelvo::Kind::transmit}) {
    const std::optional<zelvo::Encoded> plain = zelvo::encode(bytes, kind);
    if (!plain) continue;
    const zelvo::Encoded general = zelvo::encode(units, kind);
    if (plain->code != general.code || plain->refusal.has_value() != general.refusal.has_value()) std::abort();
    if (general.refusal &&
        (plain->refusal->reason != general.refusal->reason || plain->refusal->value != general.refusal->value ||
         plain->refusal->below_khz != general.refusal->below_khz)) {
      std::abort();
    }
  }
  return 0;
}
