// The honest floor of zelvo.exe: the calculator's window written out
// directly, without the form layer. The same controls in the same order
// (each box after the hidden label that names it for screen readers), texts,
// places, colours, message font (or its Chinese character set where that
// lacks the texts' glyphs), box margins and fonts, subclassed boxes, icon
// and manifest (zelvo.exe's own resources), built as zelvo.exe is; the
// click codes through the library. What zelvo.exe takes beyond this is the
// form layer's own cost.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "resource_ids.h"
#include "zelvo/frequency_code.hpp"

namespace {

// Puts up one fixed-size window of labels, boxes and a button from a constant table and runs it
// until it is closed. wWinMain reads the screen's dpi first, since px scales the table's twips by
// it, then creates the window, whose WM_CREATE picks the font and makes the children in table
// order. A click on the button passes the texts of the two input boxes to zelvo::frequency_code
// and writes the results into the two code boxes. The fonts and the last focused child are
// globals, shared by window_procedure and the functions that build the children.
enum class Kind { label, box, button };

// What a box must show whole: pattern with each '*' the widest of choices.
struct Whole {
  const wchar_t* pattern = L"";
  const wchar_t* choices = L"";
};

// One row of the table below. A box row yields two windows: a static without WS_VISIBLE that holds
// name, then the edit that holds text.
struct Child {
  Kind kind;
  int id;
  int left, top, width, height;  // twips
  const wchar_t* text;
  const wchar_t* name = L"";  // a box's accessible name
  bool blue = false;
  // A row with a single pattern leaves the second Whole with empty choices, which fit_box skips.
  std::array<Whole, 2> wholes = {};
};

constexpr Whole digits{L"********", L"0123456789"};
constexpr Whole full_width_digits{L"******", L"０１２３４５６７８９"};
// The asterisk is a choice too, because the code boxes start out showing their patterns as they
// stand.
constexpr const wchar_t* code_choices = L"0123456789ABCDEF*";
// click finds the boxes by these ids, so each must stay unique among the children.
constexpr int button_id = 109, rx_id = 102, tx_id = 104, rx_code_id = 106, tx_code_id = 107;

// In the order they are made, which Tab follows.
constexpr std::array<Child, 11> children{{
    {Kind::button, button_id, 2520, 1440, 1095, 375, L"确定"},
    {Kind::box, rx_id, 720, 480, 975, 270, L"430000", L"接收频率（kHz）", false, {digits, full_width_digits}},
    {Kind::box, tx_id, 2640, 480, 975, 270, L"430000", L"发射频率（kHz）", false, {digits, full_width_digits}},
    {Kind::box, rx_code_id, 720, 960, 975, 270, L"FF*5**0*", L"接收频率代码", false, {{{L"FF*5**0*", code_choices}}}},
    {Kind::box, tx_code_id, 2640, 960, 975, 270, L"FF*6**0*", L"发射频率代码", false, {{{L"FF*6**0*", code_choices}}}},
    {Kind::label, 100, 840, 120, 735, 255, L"接收频率"},
    {Kind::label, 101, 2880, 120, 735, 255, L"发射频率"},
    {Kind::label, 108, 600, 1320, 1335, 255, L"Zelvo 工作室", L"", true},
    {Kind::label, 103, 1800, 480, 255, 255, L"kHz"},
    {Kind::label, 105, 3720, 480, 255, 255, L"kHz"},
    {Kind::label, 110, 480, 1680, 1455, 255, L"中国 · 浙江杭州", L"", true},
}};

int dpi = 96;
// Shared by all the controls. WM_SETFONT hands over no ownership, so it must live as long as they
// do and is deleted in WM_DESTROY.
HFONT font = nullptr;
// One slot for each box row of children, in the order they are made; a slot stays null where font
// itself fits.
std::array<HFONT, 4> box_fonts{};  // made where a box needs a smaller size
HWND focus = nullptr;

// MulDiv rounds to the nearest pixel: 1095 twips are 73 px at 96 dpi, and at 144 dpi 109.5, so
// 110.
int px(int twips) { return MulDiv(twips, dpi, 1440); }

// Leaves f selected in dc, as has_glyphs does; create_children puts the original font back at the
// end.
int text_width(HDC dc, HFONT f, std::wstring_view text) {
  SelectObject(dc, f);
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
  return static_cast<int>(extent.cx);
}

bool has_glyphs(HDC dc, HFONT f) {
  SelectObject(dc, f);
  for (const Child& c : children) {
    for (const std::wstring_view text : {std::wstring_view(c.text), std::wstring_view(c.name)}) {
      if (text.empty()) continue;
      // A text may have at most 32 UTF-16 units, since one index is written for each and the
      // search below runs to text.size(). A character the font lacks is marked 0xFFFF.
      std::array<WORD, 32> glyphs{};
      GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
      if (std::find(glyphs.begin(), glyphs.begin() + text.size(), WORD{0xFFFF}) != glyphs.begin() + text.size()) {
        return false;
      }
    }
  }
  return true;
}

void make_font(HDC dc) {
  NONCLIENTMETRICSW metrics{};
  // The size up to iPaddedBorderWidth is the structure's older form, which Windows versions from
  // before that field also accept.
  metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
  font = CreateFontIndirectW(&metrics.lfMessageFont);
  if (has_glyphs(dc, font)) return;
  metrics.lfMessageFont.lfCharSet = GB2312_CHARSET;
  HFONT chinese = CreateFontIndirectW(&metrics.lfMessageFont);
  if (has_glyphs(dc, chinese)) {
    // The second has_glyphs call has selected chinese into dc in place of font, so font is no
    // longer in use there.
    DeleteObject(font);
    font = chinese;
  } else {
    DeleteObject(chinese);
  }
}

LRESULT CALLBACK box_procedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR) {
  // A subclass has to be taken off before its window is gone, and WM_NCDESTROY is the last message
  // the box gets. Everything, this message included, goes on to the edit's own procedure.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, box_procedure, id);
  return DefSubclassProc(box, message, wparam, lparam);
}

// Measures the worst case of a pattern: if D is the widest choice, FF*5**0* is measured as
// FFD5DD0D. Choices must not be empty, as the first one is the starting candidate.
int widest_width(HDC dc, HFONT f, const Whole& whole) {
  const std::wstring_view choices(whole.choices);
  wchar_t widest = choices[0];
  for (const wchar_t ch : choices) {
    if (text_width(dc, f, {&ch, 1}) > text_width(dc, f, {&widest, 1})) widest = ch;
  }
  std::wstring text(whole.pattern);
  std::replace(text.begin(), text.end(), L'*', widest);
  return text_width(dc, f, text);
}

// One pixel of background before the text, and the face at the largest
// size, not below 8 px, that shows each of the box's whole texts.
void fit_box(HWND box, HDC dc, const Child& c, std::size_t index) {
  SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 0));
  RECT client{};
  GetClientRect(box, &client);
  // Takes off the left margin and one pixel on the right. At 96 dpi a box is 65 px wide; with a 2
  // px edge on each side the client is 61 and room 59.
  const int room = client.right - 1 - 1;
  const auto too_wide = [&](HFONT f) {
    for (const Whole& whole : c.wholes) {
      if (*whole.choices && widest_width(dc, f, whole) > room) return true;
    }
    return false;
  };
  if (!too_wide(font)) return;
  LOGFONTW logical{};
  GetObjectW(font, sizeof logical, &logical);
  // A negative lfHeight is a character height and a positive one a cell height; the loop takes the
  // bare number and asks for character heights from there on.
  int size = logical.lfHeight < 0 ? -logical.lfHeight : logical.lfHeight;
  HFONT smaller = nullptr;
  // The current size is known to be too wide, so the first try is one pixel smaller: from 12 it
  // goes to 11, 10 and so on. It stops at 8 even if a text is still too wide.
  do {
    if (smaller) DeleteObject(smaller);
    logical.lfHeight = -(--size);
    logical.lfWidth = 0;
    smaller = CreateFontIndirectW(&logical);
  } while (size > 8 && too_wide(smaller));
  // The box goes on using this font, so it is kept for WM_DESTROY to delete.
  box_fonts[index] = smaller;
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(smaller), FALSE);
}

// For a child window the menu argument carries the control's id, which GetDlgItem and WM_COMMAND
// use later. Width comes in pixels because a label may have grown; the other measures are still
// twips.
HWND make(HWND window, const wchar_t* class_name, const wchar_t* text, DWORD style, DWORD ex_style, const Child& c,
          int width, int id) {
  HWND control = CreateWindowExW(ex_style, class_name, text, WS_CHILD | style, px(c.left), px(c.top), width,
                                 px(c.height), window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

// Runs inside WM_CREATE. The font comes first, since label widths are measured with it and make
// sends it to each control.
void create_children(HWND window) {
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
  make_font(dc);
  std::size_t boxes = 0;
  for (const Child& c : children) {
    int width = px(c.width);
    switch (c.kind) {
      case Kind::label: {
        // Grown to its text, never past the window's edge.
        const int needed = text_width(dc, font, c.text);
        // At 96 dpi the label at 2880 twips starts at 192 and is 49 wide, so it can grow to 312 -
        // 192 = 120. The outer max keeps the table's width where the space left is smaller.
        if (needed > width) width = std::max(width, std::min(needed, px(4680) - px(c.left)));
        make(window, WC_STATICW, c.text, WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, c, width, c.id);
        break;
      }
      case Kind::box: {
        make(window, WC_STATICW, c.name, SS_LEFT | SS_NOPREFIX, 0, c, width, -1);
        HWND box = make(window, WC_EDITW, c.text, WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                        WS_EX_CLIENTEDGE, c, width, c.id);
        SendMessageW(box, EM_SETLIMITTEXT, 32767, 0);
        SetWindowSubclass(box, box_procedure, 0, 0);
        // The box must exist by now, as fit_box reads its real client width.
        fit_box(box, dc, c, boxes++);
        break;
      }
      case Kind::button:
        // The button gets the focus when the window is first activated.
        focus = make(window, WC_BUTTONW, c.text, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, c, width, c.id);
        break;
    }
  }
  SelectObject(dc, original);
  DeleteDC(dc);
}

std::u16string text_of(HWND control) {
  // One unit more for the terminator that GetWindowTextW writes; the resize then cuts to the count
  // it returns, so an empty box gives an empty string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return {text.begin(), text.end()};
}

void click(HWND window) {
  // Both inputs are read and both codes worked out before either code box is changed.
  const std::u16string rx = text_of(GetDlgItem(window, rx_id)), tx = text_of(GetDlgItem(window, tx_id));
  const std::u16string rx_code = zelvo::frequency_code(rx, zelvo::Kind::receive);
  const std::u16string tx_code = zelvo::frequency_code(tx, zelvo::Kind::transmit);
  SetWindowTextW(GetDlgItem(window, rx_code_id), std::wstring(rx_code.begin(), rx_code.end()).c_str());
  SetWindowTextW(GetDlgItem(window, tx_code_id), std::wstring(tx_code.begin(), tx_code.end()).c_str());
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      create_children(window);
      return 0;
    case WM_COMMAND:
      // The boxes send their own notifications through WM_COMMAND too, so both the id and the code
      // are checked.
      if (LOWORD(wparam) == button_id && HIWORD(wparam) == BN_CLICKED) click(window);
      return 0;
    case DM_GETDEFID:
      // IsDialogMessageW asks this when Enter is pressed in a box, and the answer makes Enter
      // click the button.
      return MAKELRESULT(button_id, DC_HASDEFID);
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
      // These are the ids of the table's two blue rows; a row given another id must be changed
      // here as well.
      if (id != 108 && id != 110) break;
      const auto dc = reinterpret_cast<HDC>(wparam);
      SetTextColor(dc, RGB(0, 0, 255));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
      // Remembers the focused child when the window loses activation and gives it back on return.
      // IsChild keeps out a focus that lies outside this window. DefWindowProcW is not called, as
      // it would put the focus on the window itself.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND now = GetFocus();
        if (now && IsChild(window, now)) focus = now;
      } else if (focus) {
        SetFocus(focus);
      }
      return 0;
    case WM_SETFOCUS:
      if (focus) SetFocus(focus);
      return 0;
    case WM_DESTROY:
      DeleteObject(font);
      for (HFONT f : box_fonts) {
        if (f) DeleteObject(f);
      }
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  HDC screen = GetDC(nullptr);
  // Must come before CreateWindowExW, because WM_CREATE already lays out the children through px.
  dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = window_procedure;
  wc.hInstance = instance;
  wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ZELVO), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ZELVO), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = L"ZelvoDirect";
  if (!RegisterClassExW(&wc)) return 1;

  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  RECT frame{0, 0, px(4680), px(2145)};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_TOOLWINDOW);
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"ZelvoDirect", L"Zelvo频率代码计算器", style, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                instance, nullptr);
  if (!window) return 1;
  RECT client{}, outer{}, work{};
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  // Adds whatever the real client area falls short of the wanted size: a client 310 wide where 312
  // is wanted makes the window 2 px wider.
  const int width = (outer.right - outer.left) + (px(4680) - client.right);
  const int height = (outer.bottom - outer.top) + (px(2145) - client.bottom);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Centres in the work area, so a 318 px window on a 1920 px one starts at 801. The max keeps the
  // top left corner in view if the window is larger.
  SetWindowPos(window, nullptr, std::max(work.left, work.left + (work.right - work.left - width) / 2),
               std::max(work.top, work.top + (work.bottom - work.top - height) / 2), width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Handles Tab and Enter; a message it has taken must not be dispatched a second time.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
