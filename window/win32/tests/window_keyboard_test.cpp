// The window's keys through its real message loop: Enter clicks the default
// button once from anywhere, Tab and Shift+Tab follow the tab order, Escape
// does nothing, the focus shows where it is and survives losing and
// regaining activation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "focus_ring.hpp"
#include "picture.hpp"
#include "window_driver.hpp"
#include "zelvo/win32/wide_text.hpp"

namespace {

using namespace zelvo::win32;
using namespace zelvo::win32::testing;

std::wstring text_of(const WindowDriver& driver, const char* name) { return window_text(driver.control(name)); }

// Text on the clipboard, as a copy in another program puts it there.
void put_on_clipboard(HWND owner, const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  ASSERT_NE(memory, nullptr);
  std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

TEST(WindowKeys, FocusStartsOnCommand1AndEnterCodesTheDefaults) {
  WindowDriver driver;
  std::string first_focus;
  std::wstring text3, text4;
  driver.then([&] {
    first_focus = focused_name(driver);
    press(VK_RETURN);
  });
  driver.then([&] {
    text3 = text_of(driver, "Text3");
    text4 = text_of(driver, "Text4");
  });
  EXPECT_EQ(driver.run(), 0);
  EXPECT_EQ(first_focus, "Command1");
  EXPECT_EQ(driver.clicks(), 1);
  EXPECT_EQ(text3, L"FFC54301");
  EXPECT_EQ(text4, L"FF26CC00");
}

TEST(WindowKeys, EnterInEveryControlClicksExactlyOnce) {
  for (const char* name : {"Command1", "Text1", "Text2", "Text3", "Text4"}) {
    SCOPED_TRACE(name);
    WindowDriver driver;
    std::string focus;
    std::wstring text3;
    driver.then([&] {
      SetWindowTextW(driver.control("Text3"), L"typed over");
      SetFocus(driver.control(name));
    });
    driver.then([&] {
      focus = focused_name(driver);
      press(VK_RETURN);
    });
    driver.then([&] { text3 = text_of(driver, "Text3"); });
    EXPECT_EQ(driver.run(), 0);
    EXPECT_EQ(focus, name);
    EXPECT_EQ(driver.clicks(), 1);
    EXPECT_EQ(text3, L"FFC54301");
  }
}

TEST(WindowKeys, TabAndShiftTabVisitTheButtonThenTheFourBoxes) {
  WindowDriver driver;
  std::vector<std::string> forward, backward;
  for (int i = 0; i < 5; ++i) {
    driver.then([] { press(VK_TAB); });
    driver.then([&] { forward.push_back(focused_name(driver)); });
  }
  for (int i = 0; i < 5; ++i) {
    driver.then([] { press(VK_TAB, true); });
    driver.then([&] { backward.push_back(focused_name(driver)); });
  }
  EXPECT_EQ(driver.run(), 0);
  EXPECT_EQ(forward, (std::vector<std::string>{"Text1", "Text2", "Text3", "Text4", "Command1"}));
  EXPECT_EQ(backward, (std::vector<std::string>{"Text4", "Text3", "Text2", "Text1", "Command1"}));
  EXPECT_EQ(driver.clicks(), 0);
}

// Where the focus is can be seen on the button, as the system's focus
// rectangle: the button's picture with the focus on it differs from its
// picture with the focus on a box by a ring closed on all four sides, at
// the start, after Tab has brought it back, and after something asked the
// window to hide focus cues (as Windows does for a window opened with the
// mouse); the button is never told to hide them. (Wine keeps no such state:
// there the last case shows only that nothing else hides the focus.)
TEST(WindowKeys, TheButtonShowsTheFocus) {
  // The contrast a focus indicator needs against what it replaces (WCAG's
  // 3:1 for parts of controls).
  constexpr double focus_contrast = 3;
  WindowDriver driver;
  std::vector<std::pair<std::string, std::unique_ptr<Picture>>> focused;
  std::unique_ptr<Picture> away;
  std::vector<std::string> hidden;
  const auto take = [&] {
    HWND button = driver.control("Command1");
    const SIZE size = outer_size(button);
    auto picture = std::make_unique<Picture>(size.cx, size.cy);
    capture(button, *picture);
    if (SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) hidden.push_back(focused_name(driver));
    return picture;
  };
  driver.then([&] { focused.emplace_back("at the start", take()); });
  driver.then([] { press(VK_TAB); });
  driver.then([&] { away = take(); });
  for (int i = 0; i < 4; ++i) driver.then([] { press(VK_TAB); });
  driver.then([&] { focused.emplace_back("after Tab", take()); });
  driver.then([&] {
    SendMessageW(driver.window(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    SendMessageW(driver.window(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS), 0);
  });
  driver.then([&] { focused.emplace_back("told to hide it", take()); });
  EXPECT_EQ(driver.run(), 0);
  ASSERT_NE(away, nullptr);
  EXPECT_EQ(hidden, std::vector<std::string>{});
  for (const auto& [when, picture] : focused) {
    const zelvo::window::testing::FocusRing ring = zelvo::window::testing::focus_ring(*picture, *away, focus_contrast);
    const std::string seen = when + ": ring " + std::to_string(ring.left) + "," + std::to_string(ring.top) + ".." +
                             std::to_string(ring.right) + "," + std::to_string(ring.bottom) + " in " +
                             std::to_string(away->width()) + "x" + std::to_string(away->height()) + ", " +
                             std::to_string(ring.closed_sides) + " sides closed, contrast " +
                             std::to_string(ring.contrast);
    EXPECT_EQ(ring.closed_sides, 4) << seen;
    EXPECT_GE(ring.right - ring.left, away->width() / 2) << seen;
    EXPECT_GE(ring.bottom - ring.top, away->height() / 2) << seen;
  }
}

TEST(WindowKeys, EscapeLeavesTheWindowOpenAndUnchanged) {
  WindowDriver driver;
  bool open_after_escape = false;
  std::wstring text3;
  driver.then([] { press(VK_ESCAPE); });
  driver.then([&] {
    SetFocus(driver.control("Text2"));
    press(VK_ESCAPE);
  });
  driver.then([&] {
    open_after_escape = IsWindow(driver.window()) && IsWindowVisible(driver.window());
    text3 = text_of(driver, "Text3");
  });
  EXPECT_EQ(driver.run(), 0);
  EXPECT_TRUE(open_after_escape);
  EXPECT_EQ(driver.clicks(), 0);
  EXPECT_EQ(text3, L"FF*5**0*");
}

// Typed entries, then Enter from the box typed in last.
TEST(WindowKeys, TypedEntriesAreCodedOnEnter) {
  struct Case {
    const wchar_t* receive;
    const wchar_t* transmit;
    const wchar_t* text3;
    const wchar_t* text4;
  };
  const Case cases[] = {
      {L"399999", L"430000", L"FF*5**0*", L"FF26CC00"},  // receive refused, transmit coded anyway
      {L"430000", L"520001", L"FFC54301", L"FF*6**0*"},
      {L"", L"频率", L"FF*5**0*", L"FF*6**0*"},  // nothing, and no number at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "receive entry #" << (&c - cases));
    WindowDriver driver;
    std::wstring text1, text3, text4;
    // Tab selects the whole box; typing replaces it, Delete empties it.
    const auto enter = [](const wchar_t* text) {
      if (*text) {
        type(text);
      } else {
        press(VK_DELETE);
      }
    };
    driver.then([] { press(VK_TAB); });
    driver.then([&] { enter(c.receive); });
    driver.then([] { press(VK_TAB); });
    driver.then([&] { enter(c.transmit); });
    driver.then([] { press(VK_RETURN); });
    driver.then([&] {
      text1 = text_of(driver, "Text1");
      text3 = text_of(driver, "Text3");
      text4 = text_of(driver, "Text4");
    });
    EXPECT_EQ(driver.run(), 0);
    EXPECT_EQ(driver.clicks(), 1);
    EXPECT_EQ(text1, c.receive);  // entries are never changed by a click
    EXPECT_EQ(text3, c.text3);
    EXPECT_EQ(text4, c.text4);
  }
}

TEST(WindowKeys, FocusComesBackWhenTheWindowIsActivatedAgain) {
  WindowDriver driver;
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  std::string before, away, back;
  driver.then([] { press(VK_TAB); });
  driver.then([] { press(VK_TAB); });
  driver.then([&] {
    before = focused_name(driver);
    ShowWindow(other, SW_SHOWNORMAL);
    SetForegroundWindow(other);
  });
  driver.then([&] {
    away = GetForegroundWindow() == other ? "other" : "still ours";
    SetForegroundWindow(driver.window());
  });
  driver.then([&] { back = focused_name(driver); });
  EXPECT_EQ(driver.run(), 0);
  DestroyWindow(other);
  EXPECT_EQ(before, "Text2");
  EXPECT_EQ(away, "other");
  EXPECT_EQ(back, "Text2");
}

// A paste longer than a box holds is cut at 32767 characters, and the
// click still gives the placeholder, never a crash.
TEST(WindowKeys, APasteLongerThanABoxHoldsIsCutAt32767) {
  WindowDriver driver;
  const std::wstring long_text(40000, L'9');
  std::size_t pasted = 0;
  std::wstring text3;
  driver.then([&] {
    put_on_clipboard(driver.window(), long_text);
    press(VK_TAB);
  });
  driver.then([] { press('V', false, true); });
  driver.then([&] {
    pasted = text_of(driver, "Text1").size();
    press(VK_RETURN);
  });
  driver.then([&] { text3 = text_of(driver, "Text3"); });
  EXPECT_EQ(driver.run(), 0);
  EXPECT_EQ(pasted, 32767u);
  EXPECT_EQ(text3, L"FF*5**0*");
}

// One paste, one entry: Ctrl+V over the whole entry (Tab selects it) keeps
// the first line of the pasted text that holds anything, then Enter codes
// it.
TEST(WindowKeys, APasteKeepsItsFirstLine) {
  struct Case {
    int tabs;  // 1: Text1, 2: Text2
    const wchar_t* pasted;
    const wchar_t* entry;
    const wchar_t* code;
  };
  const Case cases[] = {
      {1, L"43\n0025", L"43", L"FF*5**0*"},
      {1, L"435000\n430000", L"435000", L"FFC5F300"},
      {2, L"430000\r\n435000\r\n", L"430000", L"FF26CC00"},
      {2, L"435000", L"435000", L"FF26FC01"},
      // The first line that holds anything, whichever line end comes first.
      {1, L"\n435000", L"435000", L"FFC5F300"},
      {1, L"\r\n435000", L"435000", L"FFC5F300"},
      {1, L"435000\r440000", L"435000", L"FFC5F300"},
      {1, L" \n435000", L"435000", L"FFC5F300"},
      // Only blanks: no entry, and the box keeps its own.
      {2, L" \t\u3000\r\n ", L"430000", L"FF26CC00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case #" << (&c - cases));
    WindowDriver driver;
    const char* box = c.tabs == 1 ? "Text1" : "Text2";
    const char* output = c.tabs == 1 ? "Text3" : "Text4";
    std::wstring entry, code;
    driver.then([&] { put_on_clipboard(driver.window(), c.pasted); });
    for (int i = 0; i < c.tabs; ++i) driver.then([] { press(VK_TAB); });
    driver.then([] { press('V', false, true); });
    driver.then([] { press(VK_RETURN); });
    driver.then([&] {
      entry = text_of(driver, box);
      code = text_of(driver, output);
    });
    EXPECT_EQ(driver.run(), 0);
    EXPECT_EQ(driver.clicks(), 1);
    EXPECT_EQ(entry, c.entry);
    EXPECT_EQ(code, c.code);
  }
}

}  // namespace
