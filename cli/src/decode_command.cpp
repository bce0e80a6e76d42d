#include <string>

#include "commands.hpp"
#include "exit_status.hpp"
#include "messages.hpp"
#include "utf8.hpp"
#include "zelvo/decode.hpp"

namespace zelvo::cli {
namespace {

// Full-width forms, as Chinese input methods type them, read as ASCII.
std::u16string ascii_forms(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'\uFF01' && c <= u'\uFF5E') c = static_cast<char16_t>(c - 0xFEE0);
  }
  return text;
}

// The character at a 1-based place, counted in code points.
char32_t character_at(std::u16string_view text, std::size_t position) {
  char32_t c = 0;
  for (std::size_t i = 0, n = 0; n < position && i < text.size(); ++n) c = next_code_point(text, i);
  return c;
}

}  // namespace

int decode_codes(const std::vector<std::string>& codes, Writer& out, Writer& err) {
  int status = exit_ok;
  for (const std::string& code : codes) {
    const std::u16string text = utf16_from_utf8(code);
    Decoding decoding = decode(ascii_forms(text));
    if (decoding.fault) {
      // The message shows the character as it was given.
      decoding.fault->character = character_at(text, decoding.fault->position);
      // The empty line keeps the output in step with the codes given.
      out << '\n';
      err.put(code_fault_message(code, decoding) + '\n');
      status = exit_refused;
      continue;
    }
    out << kind_name(decoding.kind) << ' ' << std::to_string(decoding.frequency_khz) << " kHz\n";
  }
  return status;
}

}  // namespace zelvo::cli
