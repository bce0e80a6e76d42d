/*
 * Takes one UTF-8 entry through UTF-16 to its code and back, and sets why only when the encoder
 * reports a refusal.
 */
#include "entry_code.hpp"

#include "messages.hpp"
#include "utf8.hpp"
#include "zelvo/encode.hpp"

namespace zelvo::cli {

EntryCode code_entry(std::string_view entry, Kind kind) {
  const std::u16string text = utf16_from_utf8(entry);
  const Encoding encoding = encode(text, kind);
  EntryCode result{utf8_from_utf16(encoding.code), std::nullopt};
  if (encoding.refusal) result.why = refusal_message(kind, *encoding.refusal, entry);
  return result;
}

}  // namespace zelvo::cli
