#include <string>

#include "commands.hpp"
#include "exit_status.hpp"
#include "messages.hpp"
#include "utf8.hpp"
#include "zelvo/decode.hpp"

namespace zelvo::cli {

int decode_codes(const std::vector<std::string>& codes, Writer& out, Writer& err) {
  int status = exit_ok;
  for (const std::string& code : codes) {
    const std::u16string text = utf16_from_utf8(code);
    const Decoding decoding = decode(text);
    if (decoding.fault) {
      // The empty line keeps the output in step with the codes given.
      out << '\n';
      err.put(code_fault_message(text, decoding) + '\n');
      status = exit_refused;
      continue;
    }
    out << kind_name(decoding.kind) << ' ' << std::to_string(decoding.frequency_khz) << " kHz\n";
  }
  return status;
}

}  // namespace zelvo::cli
