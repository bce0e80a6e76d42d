// Renders the form description as plain Win32 controls and turns the
// window's messages into clicks. The form decides which controls exist,
// their order, the focus, the default button and how far a label grows;
// nothing here decides any of that, and nothing here calculates.
#include "zelvo/win32/calculator_window.hpp"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "control_font.hpp"
#include "resource_ids.h"
#include "single_line_box.hpp"
#include "zelvo/win32/dpi.hpp"
#include "zelvo/win32/wide_text.hpp"
#include "zelvo/window/click.hpp"
#include "zelvo/window/form.hpp"

namespace zelvo::win32 {
namespace {

using window::calculator_form;
using window::Control;
using window::ControlKind;
using window::Form;
using window::to_pixels;

constexpr int first_control_id = 100;

// A fixed tool window: narrow caption, close box only, no sizing border.
constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD window_ex_style = WS_EX_TOOLWINDOW;

struct CreateParams {
  int dpi;
};

// What the window keeps for its life.
struct WindowState {
  int dpi;
  HFONT font = nullptr;
  std::vector<std::pair<int, HFONT>> box_fonts = {};  // by pixel size: the face smaller, for boxes
  HWND focus = nullptr;                               // the control that gets the focus back on activation
};

WindowState* state_of(HWND window) { return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

const Control* control_of_id(int id) {
  const auto controls = calculator_form().controls;
  const int index = id - first_control_id;
  if (index < 0 || static_cast<std::size_t>(index) >= controls.size()) return nullptr;
  return &controls[static_cast<std::size_t>(index)];
}

HWND child(HWND window, std::string_view name) { return GetDlgItem(window, control_id(name)); }

int default_button_id() {
  const Control* button = window::default_button(calculator_form());
  return button ? control_id(button->name) : 0;
}

// Every text the controls show, for choosing a font that has their glyphs.
std::vector<std::u16string_view> all_texts(const Form& form) {
  std::vector<std::u16string_view> texts;
  for (const Control& c : form.controls) {
    texts.push_back(c.text);
    texts.push_back(c.accessible_name);
  }
  return texts;
}

const wchar_t* class_of(ControlKind kind) {
  switch (kind) {
    case ControlKind::label:
      return WC_STATICW;
    case ControlKind::text_box:
      return WC_EDITW;
    case ControlKind::push_button:
      return WC_BUTTONW;
  }
  return WC_STATICW;
}

DWORD style_of(const Control& c) {
  switch (c.kind) {
    case ControlKind::label:
      return WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
    case ControlKind::text_box:
      return WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
    case ControlKind::push_button:
      return WS_VISIBLE | WS_TABSTOP | (c.is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  }
  return 0;
}

// A control, made where lay_out_controls then puts it.
HWND create_child(HWND window, const wchar_t* class_name, std::u16string_view text, DWORD style, DWORD ex_style,
                  int id) {
  return CreateWindowExW(ex_style, class_name, ShortText(text).c_str(), WS_CHILD | style, 0, 0, 0, 0, window,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), nullptr);
}

// A memory DC of the screen, made once for all the measuring while the
// controls are made: it measures as a control's own DC does, without
// fetching a control's DC for every text.
class MeasuringDc {
 public:
  MeasuringDc() : dc_(CreateCompatibleDC(nullptr)), original_(dc_ ? GetCurrentObject(dc_, OBJ_FONT) : nullptr) {}
  ~MeasuringDc() {
    if (!dc_) return;
    SelectObject(dc_, original_);
    DeleteDC(dc_);
  }
  MeasuringDc(const MeasuringDc&) = delete;
  MeasuringDc& operator=(const MeasuringDc&) = delete;

  // The width of text in font, in pixels; 0 when it cannot be measured.
  int text_width(HFONT font, std::wstring_view text) const {
    if (!dc_ || !font || !SelectObject(dc_, font)) return 0;
    SIZE extent{};
    if (!GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &extent)) return 0;
    return static_cast<int>(extent.cx);
  }

 private:
  HDC dc_;
  HGDIOBJ original_;
};

// One pixel of the box's background before the text, inside its border.
// After it, the caret's column serves: the edit control scrolls once the
// caret would reach the right margin, so none is needed.
constexpr int box_left_margin = 1;
constexpr int box_right_margin = 0;
constexpr int caret_width = 1;

// The window's face at pixels high, made once for every box that needs it
// and kept for the window's life.
HFONT box_font(WindowState& state, int pixels) {
  const auto made = std::ranges::find(state.box_fonts, pixels, &std::pair<int, HFONT>::first);
  if (made != state.box_fonts.end()) return made->second;
  LOGFONTW logical{};
  if (!GetObjectW(state.font, sizeof logical, &logical)) return nullptr;
  logical.lfHeight = logical.lfHeight < 0 ? -pixels : pixels;
  logical.lfWidth = 0;
  HFONT font = CreateFontIndirectW(&logical);
  if (font) state.box_fonts.emplace_back(pixels, font);
  return font;
}

// The box's font for the text it now shows: the window's, at the size the
// form gives that text, smaller only where the window's is too wide for the
// whole texts the text may be a filling of; and the margins as small as
// keeps the text off the border (a new font resets them).
void fit_text(HWND box, const Control& c, WindowState& state) {
  LOGFONTW logical{};
  if (!GetObjectW(state.font, sizeof logical, &logical)) return;
  const int desktop = logical.lfHeight < 0 ? -logical.lfHeight : logical.lfHeight;
  RECT client{};
  GetClientRect(box, &client);
  const int room = client.right - box_left_margin - box_right_margin - caret_width;
  const MeasuringDc measure;
  const std::u16string text = to_u16(window_text(box));
  // The window's own font serves at its own size; only a smaller size is made.
  const int pixels =
      window::text_font_size(c.whole_texts, text, desktop, room, [&](std::u16string_view shown, int size) {
        HFONT trial = size == desktop ? state.font : box_font(state, size);
        return trial ? measure.text_width(trial, ShortText(shown).view()) : 0;
      });
  HFONT font = pixels == desktop ? state.font : box_font(state, pixels);
  if (!font) font = state.font;
  if (reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)) != font) {
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(box_left_margin, box_right_margin));
}

// The control's width in pixels, a label's as the form fits it to its text
// in the window's font.
int width_of(const Control& c, const WindowState& state, const MeasuringDc& measure, int client_width) {
  const int width = to_pixels(c.width, state.dpi);
  if (!window::grows_to_text(c.kind)) return width;
  const int text_width = measure.text_width(state.font, ShortText(c.text).view());
  return window::fitted_width(c.kind, to_pixels(c.left, state.dpi), width, text_width, client_width);
}

// Every control where the form puts it at the window's dpi, in the
// window's font, each box in the size that shows its text whole: when the
// window is made, and again at each new dpi.
void lay_out_controls(HWND window, WindowState& state) {
  const Form& form = calculator_form();
  const MeasuringDc measure;
  const int client_width = to_pixels(form.client_width, state.dpi);
  for (const Control& c : form.controls) {
    HWND control = child(window, c.name);
    if (!control) continue;
    SetWindowPos(control, nullptr, to_pixels(c.left, state.dpi), to_pixels(c.top, state.dpi),
                 width_of(c, state, measure, client_width), to_pixels(c.height, state.dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (c.kind == ControlKind::text_box) {
      fit_text(control, c, state);
    } else {
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    }
  }
}

// The controls in the form's creation order; a dialog's Tab follows it.
// Screen readers name an edit box from the static text just before it, so
// each box is preceded by a hidden label holding its name.
bool create_controls(HWND window, WindowState& state) {
  const Form& form = calculator_form();
  for (const Control* c : window::creation_order(form)) {
    if (c->kind == ControlKind::text_box && !c->accessible_name.empty()) {
      if (!create_child(window, WC_STATICW, c->accessible_name, SS_LEFT | SS_NOPREFIX, 0, -1)) return false;
    }
    const DWORD ex_style = c->kind == ControlKind::text_box ? WS_EX_CLIENTEDGE : 0;
    HWND control = create_child(window, class_of(c->kind), c->text, style_of(*c), ex_style, control_id(c->name));
    if (!control) return false;
    if (c->kind == ControlKind::text_box) {
      SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(window::text_box_max_length), 0);
      if (!paste_first_lines(control)) return false;
    }
  }
  lay_out_controls(window, state);
  if (const Control* first = window::initial_focus(form)) state.focus = child(window, first->name);
  SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  return true;
}

void delete_fonts(HFONT font, const std::vector<std::pair<int, HFONT>>& box_fonts) {
  if (font) DeleteObject(font);
  for (const auto& [pixels, box] : box_fonts) DeleteObject(box);
}

// The window's outer size for a client area of that size, by its frame as
// it is now (which differs between systems and themes).
SIZE outer_size(HWND window, int client_width, int client_height) {
  RECT client{};
  RECT outer{};
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  return {(outer.right - outer.left) + (client_width - client.right),
          (outer.bottom - outer.top) + (client_height - client.bottom)};
}

// At a new dpi (the window moved to a screen of another scale, or the
// scale changed), everything is laid out afresh from the form's twips, in
// the window's font made for that dpi, in the place Windows suggests.
void change_dpi(HWND window, WindowState& state, int dpi, const RECT& suggested) {
  HFONT font = create_control_font(dpi, all_texts(calculator_form()));
  if (!font) return;
  const HFONT old_font = std::exchange(state.font, font);
  const auto old_box_fonts = std::exchange(state.box_fonts, {});
  state.dpi = dpi;
  lay_out_controls(window, state);
  delete_fonts(old_font, old_box_fonts);

  const Form& form = calculator_form();
  SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  const SIZE outer = outer_size(window, to_pixels(form.client_width, dpi), to_pixels(form.client_height, dpi));
  SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  InvalidateRect(window, nullptr, TRUE);
}

// The client area to the form's size exactly, whatever the frame measures,
// then centred on the work area.
void fit_and_centre(HWND window, int client_width, int client_height) {
  const SIZE outer = outer_size(window, client_width, client_height);
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const int x = std::max(work.left, work.left + (work.right - work.left - outer.cx) / 2);
  const int y = std::max(work.top, work.top + (work.bottom - work.top - outer.cy) / 2);
  SetWindowPos(window, nullptr, x, y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The Click of the form's button: both entries are read, in the binding's
// order, before either output is written.
void click(HWND window) {
  const window::ClickBinding& binding = calculator_form().click;
  std::array<std::u16string, 2> texts;
  for (std::size_t i = 0; i < texts.size(); ++i)
    texts[i] = to_u16(window_text(child(window, binding.entries[i].entry)));
  const window::ClickResult result = window::Click(binding, {texts[0], texts[1]});
  for (const window::OutputText& output : result) {
    SetWindowTextW(child(window, output.output), ShortText(output.text).c_str());
  }
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  WindowState* state = state_of(window);
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      const auto* params = static_cast<const CreateParams*>(create->lpCreateParams);
      // Where memory runs out, the program's allocator ends it with a message.
      auto* fresh = new WindowState{params->dpi};
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fresh));
      break;
    }
    case WM_CREATE:
      state->font = create_control_font(state->dpi, all_texts(calculator_form()));
      return create_controls(window, *state) ? 0 : -1;
    case WM_COMMAND: {
      // Escape arrives as IDCANCEL and is meant to do nothing.
      if (LOWORD(wparam) == control_id(calculator_form().click.button) && HIWORD(wparam) == BN_CLICKED) {
        click(window);
      }
      const Control* c = control_of_id(LOWORD(wparam));
      if (state && c && c->kind == ControlKind::text_box && HIWORD(wparam) == EN_CHANGE) {
        fit_text(reinterpret_cast<HWND>(lparam), *c, *state);
      }
      return 0;
    }
    case WM_CHANGEUISTATE:
    case WM_UPDATEUISTATE:
      // The focus is never hidden: the window opens with it on the button
      // Enter presses, and a keyboard user must see it from the start, not
      // only after a first Tab, however the window was opened.
      if (LOWORD(wparam) != UIS_CLEAR) {
        const auto flags = static_cast<WORD>(HIWORD(wparam) & ~WORD{UISF_HIDEFOCUS});
        if (flags == 0) return 0;
        wparam = MAKEWPARAM(LOWORD(wparam), flags);
      }
      break;
    case WM_DPICHANGED:
      if (!state) break;
      change_dpi(window, *state, HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(default_button_id(), DC_HASDEFID);
    case WM_CTLCOLORSTATIC: {
      const Control* c = control_of_id(GetDlgCtrlID(reinterpret_cast<HWND>(lparam)));
      if (!c || !c->text_colour) break;
      const auto dc = reinterpret_cast<HDC>(wparam);
      SetTextColor(dc, *c->text_colour);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
      if (!state) break;
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) state->focus = focus;
      } else if (state->focus) {
        SetFocus(state->focus);
      }
      return 0;
    case WM_SETFOCUS:
      if (state && state->focus) SetFocus(state->focus);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      if (state) {
        delete_fonts(state->font, state->box_fonts);
        delete state;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

HICON load_icon(HINSTANCE instance, int size_metric_x, int size_metric_y) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ZELVO), IMAGE_ICON,
                                       GetSystemMetrics(size_metric_x), GetSystemMetrics(size_metric_y),
                                       LR_DEFAULTCOLOR | LR_SHARED));
}

bool register_window_class(HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, window_class_name, &existing)) return true;

  // The version 6 controls of the manifest; needed before their first use
  // on the oldest systems, harmless on the others.
  INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = window_procedure;
  wc.hInstance = instance;
  wc.hIcon = load_icon(instance, SM_CXICON, SM_CYICON);
  wc.hIconSm = load_icon(instance, SM_CXSMICON, SM_CYSMICON);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = window_class_name;
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

int control_id(std::string_view name) {
  const Form& form = calculator_form();
  const Control* c = window::find_control(form, name);
  return c ? first_control_id + static_cast<int>(c - form.controls.data()) : 0;
}

HWND create_calculator_window(HINSTANCE instance, int dpi) {
  if (!register_window_class(instance)) return nullptr;
  const CreateParams params{dpi > 0 ? dpi : screen_dpi()};
  const Form& form = calculator_form();
  const int width = to_pixels(form.client_width, params.dpi);
  const int height = to_pixels(form.client_height, params.dpi);
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, window_style, FALSE, window_ex_style);
  HWND window = CreateWindowExW(window_ex_style, window_class_name, ShortText(form.caption).c_str(), window_style,
                                CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, instance, const_cast<CreateParams*>(&params));
  if (window) fit_and_centre(window, width, height);
  return window;
}

int run_message_loop(HWND window) {
  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) return 1;
    // The dialog keys: Tab and Shift+Tab move the focus, Enter clicks the
    // default button (asking the window with DM_GETDEFID).
    if (IsWindow(window) && IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace zelvo::win32
