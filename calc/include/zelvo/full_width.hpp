#pragma once

// Full-width forms, as Chinese input methods type them.
namespace zelvo {

// The full-width forms of the printable ASCII characters (U+FF01-U+FF5E:
// "！" to "～", among them "０"-"９", "．", "＋", "－", "Ａ"-"Ｆ" and
// "ａ"-"ｆ") as those characters; every other character as it is. Entries
// and codes are read through it.
constexpr char16_t fold_full_width(char16_t c) {
  constexpr char16_t first = u'\uFF01', last = u'\uFF5E', shift = u'\uFF01' - u'!';
  return c >= first && c <= last ? static_cast<char16_t>(c - shift) : c;
}

}  // namespace zelvo
