// The window's font: the message font, or the same in the Chinese character
// set where that lacks the texts' glyphs. No control is touched here.
#include "control_font.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "zelvo/win32/dpi.hpp"

namespace zelvo::win32 {

bool font_has_glyphs(HFONT font, std::wstring_view text) {
  if (!font) return false;
  if (text.empty()) return true;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  const HGDIOBJ old = SelectObject(dc, font);
  std::vector<WORD> glyphs(text.size());
  const DWORD found = GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()), glyphs.data(),
                                       GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteDC(dc);
  return found != GDI_ERROR && std::ranges::find(glyphs, WORD{0xFFFF}) == glyphs.end();
}

HFONT create_control_font(int dpi, std::wstring_view texts) {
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
