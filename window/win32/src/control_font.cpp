// The window's font: the message font, or the same in the Chinese character
// set where that lacks the texts' glyphs. No control is touched here.
#include "control_font.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "zelvo/win32/dpi.hpp"
#include "zelvo/win32/wide_text.hpp"

namespace zelvo::win32 {

bool font_has_glyphs(HFONT font, std::span<const std::u16string_view> texts) {
  if (!font) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  const HGDIOBJ old = SelectObject(dc, font);
  bool all = true;
  std::vector<WORD> glyphs;
  for (const std::u16string_view text : texts) {
    const ShortText wide(text);
    if (wide.view().empty()) continue;
    glyphs.assign(wide.view().size(), 0);
    const DWORD found = GetGlyphIndicesW(dc, wide.c_str(), static_cast<int>(wide.view().size()), glyphs.data(),
                                         GGI_MARK_NONEXISTING_GLYPHS);
    if (found == GDI_ERROR || std::ranges::find(glyphs, WORD{0xFFFF}) != glyphs.end()) {
      all = false;
      break;
    }
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return all;
}

HFONT create_control_font(int dpi, std::span<const std::u16string_view> texts) {
  NONCLIENTMETRICSW metrics{};
  // The size Windows has always accepted, with or without the padded border.
  metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
  LOGFONTW font{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
    font = metrics.lfMessageFont;
  } else {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  }
  // The metrics are at the screen's dpi; the window may be laid out at another.
  font.lfHeight = MulDiv(font.lfHeight, dpi, screen_dpi());

  HFONT chosen = CreateFontIndirectW(&font);
  if (font_has_glyphs(chosen, texts)) return chosen;

  font.lfCharSet = GB2312_CHARSET;
  HFONT chinese = CreateFontIndirectW(&font);
  if (!font_has_glyphs(chinese, texts) && chosen) {
    if (chinese) DeleteObject(chinese);
    return chosen;
  }
  if (chosen) DeleteObject(chosen);
  return chinese;
}

}  // namespace zelvo::win32
