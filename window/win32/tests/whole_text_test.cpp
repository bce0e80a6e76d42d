// Every box shows the widest text it can hold whole: every code of the band
// in the output boxes, an eight-digit entry or a channel in full-width
// digits (as a Chinese input method types it) in the entry boxes, at 96 and
// 144 dpi and after a move to a screen of 96, 144 or 192 dpi (under each
// locale the test command sets). Looked at from
// outside: the box is captured from the screen, and the columns its text
// inks must lie inside its border with background on either side, and be
// as wide as the same text drawn freely in the box's font.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "box_texts.hpp"
#include "ink_columns.hpp"
#include "window_driver.hpp"
#include "zelvo/win32/wide_text.hpp"
#include "zelvo/window/form.hpp"

namespace {

using zelvo::window::testing::Columns;
using zelvo::window::testing::differing_columns;

using namespace zelvo::win32;
using namespace zelvo::win32::testing;
using zelvo::window::calculator_form;
using zelvo::window::Control;
using zelvo::window::ControlKind;

// A 32-bit top-down picture in memory, for reading pixels back.
class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Picture() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t pixel(int x, int y) const {
    GdiFlush();
    return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] &
           0xFFFFFFu;
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

RECT window_rect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The box as it is on the screen, border included, after showing text.
void capture(HWND box, const std::wstring& text, const Picture& into) {
  SetWindowTextW(box, text.c_str());
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  HDC screen = GetWindowDC(box);
  BitBlt(into.dc(), 0, 0, into.width(), into.height(), screen, 0, 0, SRCCOPY);
  ReleaseDC(box, screen);
}

HFONT font_of(HWND box) { return reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)); }

int advance(HFONT font, const std::wstring& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  DeleteDC(dc);
  return static_cast<int>(extent.cx);
}

// The widest, in font, of the texts the box may have to show.
std::wstring widest_for(const Control& box, HFONT font) {
  std::wstring widest;
  for (const std::u16string& text : zelvo::window::testing::texts_a_box_may_show(box)) {
    const std::wstring shown = to_wide(text);
    if (advance(font, shown) > advance(font, widest)) widest = shown;
  }
  return widest;
}

// The text's inked width when drawn freely in font.
int free_ink_width(const std::wstring& text, HFONT font) {
  const Picture canvas(advance(font, text) + 40, 80);
  const Picture blank(canvas.width(), canvas.height());
  for (const Picture* p : {&canvas, &blank}) {
    RECT all{0, 0, p->width(), p->height()};
    FillRect(p->dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  const HGDIOBJ old = SelectObject(canvas.dc(), font);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  TextOutW(canvas.dc(), 20, 10, text.c_str(), static_cast<int>(text.size()));
  SelectObject(canvas.dc(), old);
  return differing_columns(canvas, blank, 0, canvas.height()).width();
}

// The dpi the window is opened at, and the one it is shown at: where they
// differ, it is moved to a screen of that dpi before its boxes are looked at.
struct DpiCase {
  int opened;
  int shown;
};

class WholeTextAtDpi : public ::testing::TestWithParam<DpiCase> {};

TEST_P(WholeTextAtDpi, EveryBoxShowsItsWidestTextWhole) {
  const DpiCase dpi = GetParam();
  WindowDriver driver(dpi.opened);
  ASSERT_NE(driver.window(), nullptr);
  if (dpi.shown != dpi.opened) change_dpi(driver.window(), dpi.opened, dpi.shown);
  std::vector<std::string> failures;
  driver.then([&] {
    for (const Control& c : calculator_form().controls) {
      if (c.kind != ControlKind::text_box) continue;
      HWND box = driver.control(c.name);
      const RECT outer = window_rect(box);
      const Picture empty(outer.right - outer.left, outer.bottom - outer.top);
      const Picture shown(empty.width(), empty.height());
      const std::wstring text = widest_for(c, font_of(box));
      capture(box, L"", empty);
      capture(box, text, shown);

      // Inside the border: the client area, in the box's own coordinates.
      RECT client{};
      GetClientRect(box, &client);
      POINT origin{0, 0};
      ClientToScreen(box, &origin);
      const int inner_left = origin.x - outer.left;
      const int inner_right = inner_left + client.right - 1;
      const int inner_top = origin.y - outer.top;
      const Columns ink = differing_columns(shown, empty, inner_top, inner_top + client.bottom);
      const int whole = free_ink_width(text, font_of(box));
      LOGFONTW logical{};
      GetObjectW(font_of(box), sizeof logical, &logical);
      const std::string where = std::string(c.name) + " \"" + std::string(text.begin(), text.end()) + "\" at " +
                                std::to_string(logical.lfHeight) + " px: ink " + std::to_string(ink.first) + ".." +
                                std::to_string(ink.last) + ", inside " + std::to_string(inner_left) + ".." +
                                std::to_string(inner_right) + ", drawn freely " + std::to_string(whole) + " px wide";
      if (ink.first <= inner_left || ink.last >= inner_right || std::abs(ink.width() - whole) > 1) {
        failures.push_back(where);
      }
    }
  });
  EXPECT_EQ(driver.run(), 0);
  EXPECT_EQ(failures, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Dpi, WholeTextAtDpi,
                         ::testing::Values(DpiCase{96, 96}, DpiCase{144, 144}, DpiCase{96, 144}, DpiCase{96, 192},
                                           DpiCase{192, 96}),
                         [](const auto& param_info) {
                           const DpiCase c = param_info.param;
                           return c.opened == c.shown ? std::to_string(c.shown)
                                                      : std::to_string(c.opened) + "to" + std::to_string(c.shown);
                         });

}  // namespace
