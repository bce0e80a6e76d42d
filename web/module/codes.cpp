// Codes read back on the page, in the command line's words: a text typed
// or pasted, of one code or many, gives for each what `zelvo-code decode`
// writes for it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "page_language.hpp"
#include "page_texts.hpp"
#include "zelvo/blank.hpp"
#include "zelvo/decode.hpp"
#include "zelvo/full_width.hpp"
#include "zelvo/messages/messages.hpp"
#include "zelvo/text/text_encoding.hpp"

#define ZELVO_EXPORT(name) extern "C" [[clang::export_name(#name)]]

namespace {

// Codes stand apart by blanks, or by the commas and semicolons of a pasted
// list, full-width or not.
bool between_codes(char16_t c) {
  const char16_t folded = zelvo::fold_full_width(c);
  return zelvo::is_blank(c) || folded == u',' || folded == u';';
}

}  // namespace

// Reads the codes in the text of length code units at text. Part 0 holds,
// for each, "0:" or "1:" (it decoded, or not), the code as given and what
// is said of it in the page's language (page_language.hpp), each a
// netstring; the status is 1 when one did not decode.
ZELVO_EXPORT(zelvo_codes_read)
zelvo::web::PageTexts* zelvo_codes_read(const char16_t* text, std::size_t length, std::int32_t page_language) {
  auto* result = new zelvo::web::PageTexts;
  const zelvo::messages::Language language = zelvo::web::page_language(page_language);
  const std::u16string_view all(text, length);
  for (std::size_t at = 0; at < all.size();) {
    if (between_codes(all[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < all.size() && !between_codes(all[end])) ++end;
    const std::u16string_view code = all.substr(at, end - at);
    at = end;
    const zelvo::Decoding decoding = zelvo::decode(code);
    const std::string given = zelvo::text::utf8_from_utf16(code);
    std::string& out = result->parts[0];
    out += decoding.fault ? "1:" : "0:";
    zelvo::web::put_netstring(out, given);
    zelvo::web::put_netstring(out, decoding.fault ? zelvo::messages::code_fault_message(language, given, decoding)
                                                  : zelvo::messages::decoded_text(language, decoding));
    if (decoding.fault) result->status = 1;
  }
  return result;
}
