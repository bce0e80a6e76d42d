// Any bytes as UTF-8, and as a UTF-16 list. UTF-8 read and written again
// comes back unchanged unless it held something replaced by U+FFFD; a
// message's quote of it is always well-formed UTF-8; a UTF-16 text passed
// through the tool's UTF-16 streams comes back unit for unit, with its mark
// (an odd last byte left out and told of).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zelvo/messages/messages.hpp"
#include "zelvo/text/text_encoding.hpp"

using namespace zelvo::messages;
using namespace zelvo::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::u16string wide = utf16_from_utf8(text);
  if (wide.size() > text.size()) std::abort();
  const std::string back = utf8_from_utf16(wide);
  if (back != text && wide.find(u'\uFFFD') == std::u16string::npos) std::abort();
  if (utf16_from_utf8(back) != wide) std::abort();

  const std::string quote = quoted_utf8(text);
  if (utf8_from_utf16(utf16_from_utf8(quote)) != quote) std::abort();
  if (utf16_from_utf8(quote).find(u'\uFFFD') != std::u16string::npos && wide.find(u'\uFFFD') == std::u16string::npos) {
    std::abort();
  }

  for (const Utf16Order order : {Utf16Order::little, Utf16Order::big}) {
    TextInput raw_in(text, size > 0 ? data[0] % 7u + 1 : 1);
    Utf16Input in(raw_in, order);
    TextOutput sink;
    Writer out(sink);
    Utf16Output wide_out(out, order);
    {
      Writer through(wide_out, 13);
      char buffer[29];
      while (true) {
        const auto got = in.read(buffer);
        const std::size_t count = std::get<std::size_t>(got);
        if (count == 0) break;
        through.put(std::string_view(buffer, count));
      }
    }
    wide_out.finish();
    out.flush();
    const std::string mark = order == Utf16Order::little ? "\xFF\xFE" : "\xFE\xFF";
    // An odd last byte is half a unit: it is not passed on, and is told of.
    const std::string whole = text.substr(0, size / 2 * 2);
    if (sink.text != (whole.empty() ? "" : mark + whole)) std::abort();
    if (in.odd_byte() != (size % 2 == 1)) std::abort();
  }
  return 0;
}
