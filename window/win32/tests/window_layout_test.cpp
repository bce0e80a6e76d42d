// What the window looks like: its frame, size and place at 96 and 144 dpi,
// the controls where the form puts them, the font, the blue labels, the
// names screen readers read, and the boxes' length limit.
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "window_driver.hpp"
#include "zelvo/win32/calculator_window.hpp"
#include "zelvo/win32/wide_text.hpp"
#include "zelvo/window/form.hpp"

namespace {

using namespace zelvo::win32;
using namespace zelvo::win32::testing;
using zelvo::window::calculator_form;
using zelvo::window::Control;
using zelvo::window::ControlKind;

RECT client_rect_of(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::wstring class_name(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// A window opened at one dpi and, where the two differ, moved to a screen
// of the other: laid out again from the twips at the new dpi.
struct DpiCase {
  int opened;
  int shown;
  int width;  // client area, pixels
  int height;
};
void PrintTo(const DpiCase& c, std::ostream* out) { *out << c.opened << " to " << c.shown << " dpi"; }
std::string dpi_case_name(const ::testing::TestParamInfo<DpiCase>& info) {
  const DpiCase& c = info.param;
  return c.opened == c.shown ? std::to_string(c.shown) : std::to_string(c.opened) + "to" + std::to_string(c.shown);
}
const DpiCase dpi_cases[] = {
    {96, 96, 312, 143},   {144, 144, 468, 215}, {96, 144, 468, 215},
    {96, 192, 624, 286},  {192, 96, 312, 143},  {144, 192, 624, 286},
};

class WindowAtDpi : public ::testing::TestWithParam<DpiCase> {};

TEST_P(WindowAtDpi, ClientAreaAndControlsFollowTheTwips) {
  const DpiCase c = GetParam();
  WindowDriver driver(c.opened);
  ASSERT_NE(driver.window(), nullptr);
  if (c.shown != c.opened) change_dpi(driver.window(), c.opened, c.shown);
  RECT client{};
  GetClientRect(driver.window(), &client);
  EXPECT_EQ(client.right, c.width);
  EXPECT_EQ(client.bottom, c.height);

  for (const Control& control : calculator_form().controls) {
    SCOPED_TRACE(control.name);
    const RECT r = client_rect_of(driver.control(control.name));
    EXPECT_EQ(r.left, MulDiv(control.left, c.shown, 1440));
    EXPECT_EQ(r.top, MulDiv(control.top, c.shown, 1440));
    EXPECT_EQ(r.bottom - r.top, MulDiv(control.height, c.shown, 1440));
    // Labels may grow to fit their text, never past the window's edge.
    if (control.kind == ControlKind::label) {
      EXPECT_GE(r.right - r.left, MulDiv(control.width, c.shown, 1440));
      EXPECT_LE(r.right, c.width);
    } else {
      EXPECT_EQ(r.right - r.left, MulDiv(control.width, c.shown, 1440));
    }
  }
}

struct Look {
  RECT place;
  LONG font_height;
  std::wstring face;
};

// Where each control is and the font it has.
std::vector<Look> looks(const WindowDriver& driver) {
  std::vector<Look> result;
  for (const Control& control : calculator_form().controls) {
    HWND child = driver.control(control.name);
    LOGFONTW logical{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)), sizeof logical, &logical);
    result.push_back({client_rect_of(child), logical.lfHeight, logical.lfFaceName});
  }
  return result;
}

// Moved to a screen of another dpi, the window looks as one opened there:
// every control in the same place, in the same face at the same size,
// labels as wide as their text and boxes' fonts fitted anew.
TEST_P(WindowAtDpi, LooksAsAWindowOpenedAtItsDpi) {
  const DpiCase c = GetParam();
  if (c.shown == c.opened) GTEST_SKIP() << "opened at the dpi it is shown at";
  std::vector<Look> expected;
  {
    WindowDriver reference(c.shown);
    ASSERT_NE(reference.window(), nullptr);
    expected = looks(reference);
  }
  WindowDriver driver(c.opened);
  ASSERT_NE(driver.window(), nullptr);
  change_dpi(driver.window(), c.opened, c.shown);
  const std::vector<Look> seen = looks(driver);
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(calculator_form().controls[i].name);
    EXPECT_TRUE(EqualRect(&seen[i].place, &expected[i].place))
        << seen[i].place.left << "," << seen[i].place.top << " " << seen[i].place.right << "," << seen[i].place.bottom
        << " against " << expected[i].place.left << "," << expected[i].place.top << " " << expected[i].place.right
        << "," << expected[i].place.bottom;
    EXPECT_EQ(seen[i].font_height, expected[i].font_height);
    EXPECT_EQ(seen[i].face, expected[i].face);
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, WindowAtDpi, ::testing::ValuesIn(dpi_cases), dpi_case_name);

TEST(WindowLayout, FixedToolWindowWithACloseBoxOnlyCentredOnTheWorkArea) {
  WindowDriver driver;
  HWND window = driver.window();
  ASSERT_NE(window, nullptr);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  EXPECT_TRUE(ex_style & WS_EX_TOOLWINDOW);
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_EQ(window_text(window), L"Zelvo频率代码计算器");

  RECT frame{};
  RECT work{};
  GetWindowRect(window, &frame);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
  EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
}

TEST(WindowLayout, ControlsHaveTheirKindsTextsAndTabStops) {
  WindowDriver driver;
  for (const Control& control : calculator_form().controls) {
    SCOPED_TRACE(control.name);
    HWND child = driver.control(control.name);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(window_text(child), to_wide(control.text));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_EQ((style & WS_TABSTOP) != 0, control.kind != ControlKind::label);
    const int id = GetDlgCtrlID(child);
    EXPECT_GT(id, IDCONTINUE);  // far from IDOK, IDCANCEL and the other dialog ids
    switch (control.kind) {
      case ControlKind::label:
        EXPECT_EQ(class_name(child), L"Static");
        break;
      case ControlKind::text_box:
        EXPECT_EQ(class_name(child), L"Edit");
        EXPECT_FALSE(style & (ES_MULTILINE | ES_READONLY));
        EXPECT_EQ(SendMessageW(child, EM_GETLIMITTEXT, 0, 0), 32767);
        break;
      case ControlKind::push_button:
        EXPECT_EQ(class_name(child), L"Button");
        EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
        EXPECT_EQ(SendMessageW(driver.window(), DM_GETDEFID, 0, 0), MAKELRESULT(id, DC_HASDEFID));
        break;
    }
  }
}

// What a screen reader (MSAA) says for each control that takes the focus:
// a box is named by the static text just before it, the button by its
// caption.
TEST(WindowLayout, ScreenReadersNameEveryBoxAndTheButton) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  {
    WindowDriver driver;
    for (const Control& control : calculator_form().controls) {
      if (control.kind == ControlKind::label) continue;
      SCOPED_TRACE(control.name);
      IAccessible* accessible = nullptr;
      ASSERT_EQ(AccessibleObjectFromWindow(driver.control(control.name), static_cast<DWORD>(OBJID_CLIENT),
                                           IID_IAccessible, reinterpret_cast<void**>(&accessible)),
                S_OK);
      VARIANT self{};
      self.vt = VT_I4;
      self.lVal = CHILDID_SELF;
      BSTR name = nullptr;
      EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
      const std::wstring said = name ? std::wstring(name, SysStringLen(name)) : L"";
      const std::u16string_view expected =
          control.kind == ControlKind::text_box ? control.accessible_name : control.text;
      EXPECT_EQ(said, to_wide(expected));
      SysFreeString(name);
      accessible->Release();
    }
  }
  CoUninitialize();
}

// The face every label and the button are drawn in.
std::wstring window_font_face(const WindowDriver& driver) {
  LOGFONTW logical{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(driver.control("Command1"), WM_GETFONT, 0, 0)), sizeof logical,
             &logical);
  return logical.lfFaceName;
}

// The system's message font on every control (a box may have it smaller),
// in a face that has a glyph for every character of every text.
TEST(WindowLayout, EveryControlHasTheMessageFontWithGlyphsForItsText) {
  WindowDriver driver;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));

  HDC dc = CreateCompatibleDC(nullptr);
  for (const Control& control : calculator_form().controls) {
    SCOPED_TRACE(control.name);
    HWND child = driver.control(control.name);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    LOGFONTW logical{};
    GetObjectW(font, sizeof logical, &logical);
    if (control.kind == ControlKind::text_box && logical.lfHeight != metrics.lfMessageFont.lfHeight) {
      // A box may only take the same face smaller, where the message font
      // is too wide for its codes (see whole_text_test).
      EXPECT_LT(std::abs(logical.lfHeight), std::abs(metrics.lfMessageFont.lfHeight));
      EXPECT_EQ(std::wstring(logical.lfFaceName), std::wstring(window_font_face(driver)));
    } else {
      EXPECT_EQ(logical.lfHeight, metrics.lfMessageFont.lfHeight);
    }
    EXPECT_EQ(logical.lfWeight, metrics.lfMessageFont.lfWeight);

    std::vector<std::wstring> texts{window_text(child)};
    if (!control.accessible_name.empty()) texts.push_back(to_wide(control.accessible_name));
    const HGDIOBJ old = SelectObject(dc, font);
    for (const std::wstring& text : texts) {
      std::vector<WORD> glyphs(text.size());
      ASSERT_NE(
          GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
          GDI_ERROR);
      for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex << static_cast<unsigned>(text[i]);
      }
    }
    SelectObject(dc, old);
  }
  DeleteDC(dc);
}

// Label5 and Label8 draw in pure blue; the others in the desktop's colour.
TEST(WindowLayout, CreditLabelsArePureBlue) {
  WindowDriver driver;
  HDC dc = CreateCompatibleDC(nullptr);
  for (const Control& control : calculator_form().controls) {
    if (control.kind != ControlKind::label) continue;
    SCOPED_TRACE(control.name);
    HWND label = driver.control(control.name);
    SetTextColor(dc, RGB(1, 2, 3));
    SendMessageW(driver.window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    const bool blue = control.name == "Label5" || control.name == "Label8";
    EXPECT_EQ(GetTextColor(dc), blue ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT));
  }
  DeleteDC(dc);
}

}  // namespace
