// Any text as a code. A code that decodes is the code the library makes for
// its frequency, once the blanks around it are left out and its full-width
// forms and lower case read as ASCII capitals; one that does not names the
// character where it fails, as it stands in the text. decode on the command
// line gives one output line for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands.hpp"
#include "utf16_units.hpp"
#include "zelvo/blank.hpp"
#include "zelvo/code_points.hpp"
#include "zelvo/decode.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/full_width.hpp"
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
    const bool placed = fault.reason != CodeFault::Reason::wrong_length &&
                        fault.reason != CodeFault::Reason::placeholder &&
                        fault.reason != CodeFault::Reason::outside_band;
    if (placed != (fault.position > 0)) std::abort();
    if (placed) {
      char32_t c = 0;
      std::size_t i = 0;
      for (std::size_t n = 0; n < fault.position; ++n) {
        if (i == code.size()) std::abort();
        c = next_code_point(code, i);
      }
      if (c != fault.character) std::abort();
    }
  } else {
    const std::string khz = std::to_string(decoding.frequency_khz);
    const Encoded again = encode(std::u16string(khz.begin(), khz.end()), decoding.kind);
    std::u16string expected;
    for (const char16_t c : trim_blanks(code)) expected += upper(fold_full_width(c));
    if (again.refusal || again.code != expected) std::abort();
  }

  const std::vector<std::string> args = {"decode", "--", text::utf8_from_utf16(code)};
  text::TextInput in("");
  text::TextOutput out;
  text::TextOutput err;
  const int status = cli::run(messages::Language::chinese, args, in, out, err);
  if (status != 0 && status != 1) std::abort();
  // In English the same status, and a message exactly when there is one.
  text::TextInput english_in("");
  text::TextOutput english_out;
  text::TextOutput english_err;
  if (cli::run(messages::Language::english, args, english_in, english_out, english_err) != status) std::abort();
  if (english_err.text.empty() != err.text.empty()) std::abort();
  if (out.text.empty() || out.text.back() != '\n' || out.text.find('\n') != out.text.size() - 1) std::abort();
  if ((status == 1) == err.text.empty()) std::abort();
  return 0;
}
