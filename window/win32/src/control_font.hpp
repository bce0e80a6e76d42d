#pragma once

#include <windows.h>

#include <span>
#include <string_view>

// Choosing the window's font from the system's, for the glyphs its texts
// need. It sets no font on any control; the window does that.
namespace zelvo::win32 {

// True when `font` has a glyph of its own for every character of `texts`.
bool font_has_glyphs(HFONT font, std::span<const std::u16string_view> texts);

// The font of every control: the system's message font, scaled to `dpi`.
// When its face has no glyphs for `texts` (Wine's default face has no
// Chinese), the same font in the Chinese (PRC) character set is taken, so
// that the font mapper picks a face that has them.
HFONT create_control_font(int dpi, std::span<const std::u16string_view> texts);

}  // namespace zelvo::win32
