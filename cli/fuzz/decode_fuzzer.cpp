// Any text as a code. A code that decodes is the code the library makes for
// its frequency, in upper case; one that does not
// says where it fails, within the text. decode on the command line gives
// one output line for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands.hpp"
#include "utf16_units.hpp"
#include "zelvo/decode.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/text/text_encoding.hpp"

using namespace zelvo;

namespace {

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string code = utf16_units(data, size);

  const Decoding decoding = decode(code);
  if (decoding.fault) {
    const CodeFault& fault = *decoding.fault;
    if (fault.reason != CodeFault::Reason::wrong_length && fault.reason != CodeFault::Reason::placeholder &&
        fault.reason != CodeFault::Reason::outside_band && (fault.position < 1 || fault.position > 8)) {
      std::abort();
    }
  } else {
    const std::string khz = std::to_string(decoding.frequency_khz);
    const Encoded again = encode(std::u16string(khz.begin(), khz.end()), decoding.kind);
    std::u16string expected = code;
    for (char16_t& c : expected) c = upper(c);
    if (again.refusal || again.code != expected) std::abort();
  }

  const std::vector<std::string> args = {"decode", "--", text::utf8_from_utf16(code)};
  text::TextInput in("");
  text::TextOutput out;
  text::TextOutput err;
  const int status = cli::run(args, in, out, err);
  if (status != 0 && status != 1) std::abort();
  if (out.text.empty() || out.text.back() != '\n' || out.text.find('\n') != out.text.size() - 1) std::abort();
  if ((status == 1) == err.text.empty()) std::abort();
  return 0;
}
