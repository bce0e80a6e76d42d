#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The calculator window as plain data: what every native front end renders.
// It holds no behaviour and knows no toolkit; geometry is in twips (1440 to
// the inch), colours are 0x00BBGGRR values.
namespace zelvo::window {

enum class ControlKind { label, text_box, push_button };

struct Control {
  std::string_view name;
  ControlKind kind;
  int left;  // twips, relative to the client area
  int top;
  int width;
  int height;
  std::u16string_view text;  // caption or initial text
  int tab_index;
  std::optional<std::uint32_t> text_colour;  // none: the desktop's default
  bool is_default = false;                   // the button Enter presses
  std::u16string_view accessible_name = {};  // for boxes: what a screen reader says
};

struct Form {
  std::string_view name;
  std::u16string_view caption;
  int client_width;  // twips
  int client_height;
  std::span<const Control> controls;
};

// Text boxes hold at least this many characters; a longer paste is cut.
inline constexpr int text_box_max_length = 32767;

// The one window of the program.
const Form& calculator_form();

// The control of that name; nullptr when the form has none.
const Control* find_control(const Form& form, std::string_view name);

// The controls that take the focus (all but labels), in the order Tab
// visits them.
std::vector<const Control*> tab_order(const Form& form);

// Twips to pixels at dpi dots per inch, rounded to nearest (as MulDiv does).
constexpr int to_pixels(int twips, int dpi) {
  return static_cast<int>((static_cast<long long>(twips) * dpi + 720) / 1440);
}

}  // namespace zelvo::window
