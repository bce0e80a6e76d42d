#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zelvo/frequency_code.hpp"

// The calculator window as plain data, and the rules every front end follows
// to render it: which controls to make and in what order, which one has the
// focus at start, which button Enter presses, what a click reads and writes,
// how far a label may grow for its text and what size a box's font takes.
// It knows no toolkit and does no drawing or measuring; a front end hands in
// its widths, or its own measure of text in its own font. Geometry is in
// twips (1440 to the inch), colours are 0x00BBGGRR values.
namespace zelvo::window {

enum class ControlKind { label, text_box, push_button };

// The texts a box must show whole: pattern, with each '*' standing for any
// one character of choices (which include '*' itself where the pattern's
// own text can be shown, as a placeholder code is).
struct WholeText {
  std::u16string_view pattern;
  std::u16string_view choices;
};

struct Control {
  std::string_view name;  // unique within the form; a front end may use it as the control's id
  ControlKind kind;
  int left;  // twips, relative to the client area
  int top;
  int width;
  int height;
  std::u16string_view text;  // caption or initial text
  int tab_index;
  std::optional<std::uint32_t> text_colour;     // none: the desktop's default
  bool is_default = false;                      // the button Enter presses
  std::u16string_view accessible_name = {};     // for boxes: what a screen reader says
  std::span<const WholeText> whole_texts = {};  // for boxes: what must never be clipped
};

// One entry box that a click reads, the kind of frequency it holds, and the
// box its code is written to.
struct CodedEntry {
  std::string_view entry;
  Kind kind;
  std::string_view output;
};

// What a click of the form's button does, by control name: each entry is
// read and coded in this order (receive, then transmit), and every output is
// written on every click.
struct ClickBinding {
  std::string_view button;
  std::array<CodedEntry, 2> entries;
};

// Where one control stands in another arrangement of the same form.
struct Placement {
  std::string_view control;  // the control's name
  int left;                  // twips, relative to that arrangement's client area
  int top;
  int width;
  int height;
};

// The form's controls placed anew, for a screen held upright that is too
// narrow for the window at a finger's size: the same controls, texts, tab
// order, binding and colours, every control placed once.
struct Arrangement {
  int client_width;  // twips
  int client_height;
  std::span<const Placement> placements;
};

struct Form {
  std::string_view name;
  std::u16string_view caption;
  int client_width;  // twips
  int client_height;
  std::span<const Control> controls;
  ClickBinding click;
  Arrangement portrait;
};

// What a finger can tap: a box or a button at least this many
// device-independent pixels (CSS pixels) high, as phone guidelines ask.
inline constexpr int finger_pixels = 44;

// The narrowest phone screen the portrait arrangement is drawn for, in
// device-independent pixels; there one twip of it is one fifteenth of a
// pixel (96 dots per inch).
inline constexpr int narrowest_screen_pixels = 320;

// The screen width, in device-independent pixels, below which the window,
// scaled to fill it, leaves a box or button of it lower than a finger: on
// such a screen held upright a front end shows the portrait arrangement.
int finger_width_pixels(const Form& form);

// The placement of the control of that name in an arrangement; nullptr when
// it has none.
const Placement* find_placement(const Arrangement& arrangement, std::string_view control);

// Text boxes hold at least this many characters; a longer paste is cut.
inline constexpr int text_box_max_length = 32767;

// What a paste puts into a box, which holds one line, so that one paste is
// one entry: the first line of the pasted text that holds anything but
// blanks (zelvo::is_blank), as it stands. A line ends at CR, LF or CRLF
// alike. Empty when no line holds anything but blanks: such a paste holds
// no entry, and a front end leaves the box as it was.
std::u16string_view first_line(std::u16string_view pasted);

// The one window of the program.
const Form& calculator_form();

// The control of that name; nullptr when the form has none.
const Control* find_control(const Form& form, std::string_view name);

// Every control, in the order a front end creates them: by tab index, ties
// kept in the form's order. On toolkits whose focus chain follows creation
// (Win32 dialogs, Qt's default chain) this alone gives the tab order.
std::vector<const Control*> creation_order(const Form& form);

// The controls that take the focus (all but labels), in the order Tab
// visits them; Tab after the last goes back to the first.
std::vector<const Control*> tab_order(const Form& form);

// The button Enter presses from any control; nullptr when there is none.
const Control* default_button(const Form& form);

// The control that has the focus when the window opens: the first in tab
// order (tab index 0); nullptr when nothing takes the focus. A front end
// shows the focus there from the start, not only once a key has moved it:
// it is on the button Enter presses.
const Control* initial_focus(const Form& form);

// The width a control is given once its text has been measured, in the
// front end's own units (pixels): a label whose text is wider than its
// described width grows to the right, never past the client area's right
// edge; its place and height stay as described. Other controls, and labels
// that fit, keep their described width.
int fitted_width(ControlKind kind, int left, int width, int text_width, int client_width);

// Whether fitted_width can change a control of this kind, and so whether a
// front end need measure its text at all: only labels grow.
constexpr bool grows_to_text(ControlKind kind) { return kind == ControlKind::label; }

// Below this a code is no longer read reliably by eye: a box's font never
// goes smaller, whatever the desktop's.
inline constexpr int smallest_box_font_pixels = 8;

// The widest filling of a whole text in a font whose advance for
// whole_text.choices[i] is choice_widths[i]: the pattern with every '*' the
// widest choice.
std::u16string widest_text(const WholeText& whole_text, std::span<const int> choice_widths);

// A front end's measure of text in a box's face at a font size: its width,
// in the same units as the box's room. Sizes and widths are the front end's
// own (pixels).
using TextMeasure = std::function<int(std::u16string_view text, int size)>;

// The font size that shows every text a box must show whole: the largest,
// at most size (the box's own) and at least smallest_box_font_pixels, at
// which the widest filling of each of whole_texts fits in room. A size that
// fits is kept and no other is measured; at a size that does not, no text
// after the first that is too wide is measured; a box that holds none keeps
// its size.
int box_font_size(std::span<const WholeText> whole_texts, int size, int room, const TextMeasure& width);

// Whether text holds a character of whole_text's choices, and so may be a
// filling of it, or be on its way to one as it is typed.
bool holds_a_choice(const WholeText& whole_text, std::u16string_view text);

// The font size a box shows text at: box_font_size over those of
// whole_texts that text holds a choice of; the box's own size, unmeasured,
// when it holds none. So an entry of ASCII digits keeps the window's face
// and size, and only full-width digits, which take more room, are drawn
// smaller. A front end applies it whenever the box's text changes.
int text_font_size(std::span<const WholeText> whole_texts, std::u16string_view text, int size, int room,
                   const TextMeasure& width);

// A colour value's parts, for toolkits that take red, green and blue.
struct Rgb {
  int red;
  int green;
  int blue;
};
constexpr Rgb rgb_of(std::uint32_t colour) {
  return {static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
          static_cast<int>((colour >> 16) & 0xFFu)};
}

// Twips to pixels at dpi dots per inch, rounded to nearest (as MulDiv does).
constexpr int to_pixels(int twips, int dpi) {
  return static_cast<int>((static_cast<long long>(twips) * dpi + 720) / 1440);
}

}  // namespace zelvo::window
