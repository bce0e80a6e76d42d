// Any bytes as UTF-8, and as a UTF-16 list. UTF-8 read gives well-formed
// UTF-16, and written again comes back unchanged when every sequence was
// well-formed, or held nothing replaced by U+FFFD; the UTF-16 stream reads
// it by the same rule, in any pieces; a
// message's quote of it is always well-formed UTF-8; a UTF-16 text passed
// through the tool's UTF-16 streams comes back unit for unit, with its mark
// (an odd last byte left out and told of).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <string_view>

#include "zelvo/messages/messages.hpp"
#include "zelvo/text/text_encoding.hpp"

using namespace zelvo::messages;
using namespace zelvo::text;

namespace {

// No lone surrogate: every high one has its low one after it, and no low
// one comes without.
bool well_formed(std::u16string_view units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
    if (low) return false;
    if (high) {
      if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

bool well_formed(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    if (!next_utf8(utf8, i)) return false;
  }
  return true;
}

// What the UTF-16 stream writes for the text, handed over in pieces of the
// given size, without its mark.
std::string through_utf16_output(std::string_view text, std::size_t piece) {
  TextOutput sink;
  Writer out(sink);
  Utf16Output wide(out, Utf16Order::little);
  for (std::size_t i = 0; i <= text.size(); i += piece) wide.write(text.substr(i, piece));
  wide.finish();
  out.flush();
  return sink.text.substr(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::u16string wide = utf16_from_utf8(text);
  if (wide.size() > text.size()) std::abort();
  const std::string back = utf8_from_utf16(wide);
  if (back != text && wide.find(u'\uFFFD') == std::u16string::npos) std::abort();
  if (utf16_from_utf8(back) != wide) std::abort();
  if (!well_formed(wide)) std::abort();
  if (well_formed(text) && back != text) std::abort();

  // The stream differs from the conversion only in reading a surrogate's
  // form (after ED) as the surrogate.
  const std::string in_one = through_utf16_output(text, text.size() + 1);
  if (through_utf16_output(text, size > 0 ? data[size - 1] % 5u + 1 : 1) != in_one) std::abort();
  if (text.find('\xED') == std::string::npos) {
    std::string units;
    for (const char16_t u : wide) {
      units += static_cast<char>(u & 0xFF);
      units += static_cast<char>(u >> 8);
    }
    if (in_one != units) std::abort();
  }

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
