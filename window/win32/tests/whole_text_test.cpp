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
#include <map>
#include <string>
#include <vector>

#include "box_texts.hpp"
#include "ink_columns.hpp"
#include "picture.hpp"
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

// The box as it is on the screen, border included, after showing text.
void capture(HWND box, const std::wstring& text, const Picture& into) {
  SetWindowTextW(box, text.c_str());
  zelvo::win32::testing::capture(box, into);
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

// The texts the box may have to show, by the whole texts of the box each
// holds a choice of: the box draws each group in one font.
std::map<std::vector<bool>, std::vector<std::wstring>> texts_by_font(const Control& box) {
  std::map<std::vector<bool>, std::vector<std::wstring>> groups;
  for (const std::u16string& text : zelvo::window::testing::texts_a_box_may_show(box)) {
    std::vector<bool> held;
    for (const zelvo::window::WholeText& whole : box.whole_texts)
      held.push_back(zelvo::window::holds_a_choice(whole, text));
    groups[held].push_back(to_wide(text));
  }
  return groups;
}

// The widest of texts in font.
std::wstring widest_of(const std::vector<std::wstring>& texts, HFONT font) {
  std::wstring widest;
  for (const std::wstring& text : texts) {
    if (advance(font, text) > advance(font, widest)) widest = text;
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
      const SIZE outer = outer_size(box);
      const Picture empty(outer.cx, outer.cy);
      const Picture shown(empty.width(), empty.height());
      capture(box, L"", empty);
      // Inside the border: the client area, in the box's own coordinates.
      RECT window{};
      GetWindowRect(box, &window);
      RECT client{};
      GetClientRect(box, &client);
      POINT origin{0, 0};
      ClientToScreen(box, &origin);
      const int inner_left = origin.x - window.left;
      const int inner_right = inner_left + client.right - 1;
      const int inner_top = origin.y - window.top;
      for (const auto& [held, texts] : texts_by_font(c)) {
        // The font the box takes for this group, then the group's widest in it.
        SetWindowTextW(box, texts.front().c_str());
        const std::wstring text = widest_of(texts, font_of(box));
        capture(box, text, shown);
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
    }
  });
  EXPECT_EQ(driver.run(), 0);
  EXPECT_EQ(failures, std::vector<std::string>{});
}

// What a box's text inks: the grey of its darkest pixel (0 black, 255
// white) and how many rows it takes, found against the box emptied. The
// box is left empty.
struct Ink {
  int darkest = 255;
  int rows = 0;
};
Ink ink_of(HWND box) {
  const SIZE outer = outer_size(box);
  const Picture shown(outer.cx, outer.cy);
  const Picture empty(outer.cx, outer.cy);
  zelvo::win32::testing::capture(box, shown);
  capture(box, L"", empty);
  Ink ink;
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const std::uint32_t p = shown.pixel(x, y);
      if (p == empty.pixel(x, y)) continue;
      const int grey = static_cast<int>((((p >> 16) & 0xFF) * 11 + ((p >> 8) & 0xFF) * 16 + (p & 0xFF) * 5) / 32);
      ink.darkest = std::min(ink.darkest, grey);
      if (top < 0) top = y;
      bottom = y;
    }
  }
  ink.rows = top < 0 ? 0 : bottom - top + 1;
  return ink;
}

// How much paler than a code's the darkest pixel of an entry may be: the
// difference antialiasing makes between two texts in one font.
constexpr int darkness_slack = 24;

// A typed entry of ASCII digits is drawn as a code is: its darkest pixel as
// dark and its ink as tall as the code's that Enter then writes beside it.
TEST_P(WholeTextAtDpi, ATypedEntryIsAsReadableAsACode) {
  const DpiCase dpi = GetParam();
  WindowDriver driver(dpi.opened);
  ASSERT_NE(driver.window(), nullptr);
  if (dpi.shown != dpi.opened) change_dpi(driver.window(), dpi.opened, dpi.shown);
  Ink typed;
  Ink coded;
  std::wstring code;
  // Tab selects the whole entry and typing replaces it.
  driver.then([] { press(VK_TAB); });
  driver.then([] { type(L"430000"); });
  driver.then([] { press(VK_RETURN); });
  // Back on the button, so that neither box shows a caret.
  driver.then([&] { SetFocus(driver.control("Command1")); });
  driver.then([&] {
    code = window_text(driver.control("Text3"));
    typed = ink_of(driver.control("Text1"));
    coded = ink_of(driver.control("Text3"));
  });
  EXPECT_EQ(driver.run(), 0);
  EXPECT_EQ(code, L"FFC54301");
  const std::string seen = "entry: darkest " + std::to_string(typed.darkest) + ", " + std::to_string(typed.rows) +
                           " rows; code: darkest " + std::to_string(coded.darkest) + ", " + std::to_string(coded.rows) +
                           " rows";
  EXPECT_LE(typed.darkest, coded.darkest + darkness_slack) << seen;
  EXPECT_GE(typed.rows, coded.rows) << seen;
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
