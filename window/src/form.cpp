// The calculator window's description and the rules over it. Nothing here
// draws, measures or knows a toolkit.
#include "zelvo/window/form.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "zelvo/blank.hpp"

namespace zelvo::window {
namespace {

constexpr std::uint32_t pure_blue = 0x00FF0000;  // 0x00BBGGRR

// An entry of up to eight digits, or of six full-width ones, as a Chinese
// input method types a channel of the band (each sized on its own: only the
// full-width ones need a smaller face); and any code of its kind or its
// placeholder.
constexpr std::array<WholeText, 2> entry{{{u"********", u"0123456789"}, {u"******", u"０１２３４５６７８９"}}};
constexpr std::array<WholeText, 1> receive_code{{{u"FF*5**0*", u"0123456789ABCDEF*"}}};
constexpr std::array<WholeText, 1> transmit_code{{{u"FF*6**0*", u"0123456789ABCDEF*"}}};

using K = ControlKind;
constexpr std::array<Control, 11> controls{{
    {"Label1", K::label, 840, 120, 735, 255, u"接收频率", 5, {}},
    {"Label2", K::label, 2880, 120, 735, 255, u"发射频率", 6, {}},
    {"Text1", K::text_box, 720, 480, 975, 270, u"430000", 1, {}, false, u"接收频率（kHz）", entry},
    {"Label6", K::label, 1800, 480, 255, 255, u"kHz", 8, {}},
    {"Text2", K::text_box, 2640, 480, 975, 270, u"430000", 2, {}, false, u"发射频率（kHz）", entry},
    {"Label7", K::label, 3720, 480, 255, 255, u"kHz", 9, {}},
    {"Text3", K::text_box, 720, 960, 975, 270, u"FF*5**0*", 3, {}, false, u"接收频率代码", receive_code},
    {"Text4", K::text_box, 2640, 960, 975, 270, u"FF*6**0*", 4, {}, false, u"发射频率代码", transmit_code},
    {"Label5", K::label, 600, 1320, 1335, 255, u"Zelvo 工作室", 7, pure_blue},
    {"Command1", K::push_button, 2520, 1440, 1095, 375, u"确定", 0, {}, true},
    {"Label8", K::label, 480, 1680, 1455, 255, u"中国 · 浙江杭州", 10, pure_blue},
}};

constexpr ClickBinding click{"Command1", {{{"Text1", Kind::receive, "Text3"}, {"Text2", Kind::transmit, "Text4"}}}};

// The portrait arrangement, for phones held upright: the receive column
// above the transmit column, each entry with its unit beside it and its code
// below, then the button across the width and the two credit lines. Drawn
// for a 320-pixel screen, where 15 twips are one pixel: boxes 48 pixels
// high, the button 56, a 16-pixel margin.
constexpr std::array<Placement, 11> portrait_placements{{
    {"Label1", 240, 240, 2400, 450},
    {"Text1", 240, 720, 3480, 720},
    {"Label6", 3840, 855, 720, 450},
    {"Text3", 240, 1560, 3480, 720},
    {"Label2", 240, 2520, 2400, 450},
    {"Text2", 240, 3000, 3480, 720},
    {"Label7", 3840, 3135, 720, 450},
    {"Text4", 240, 3840, 3480, 720},
    {"Command1", 240, 4800, 4320, 840},
    {"Label5", 240, 5880, 4320, 450},
    {"Label8", 240, 6360, 4320, 450},
}};

constexpr Form form{"Zelvo", u"Zelvo频率代码计算器", 4680, 2145, controls, click, {4800, 7050, portrait_placements}};

}  // namespace

const Form& calculator_form() { return form; }

const Control* find_control(const Form& f, std::string_view name) {
  const auto it = std::ranges::find(f.controls, name, &Control::name);
  return it == f.controls.end() ? nullptr : &*it;
}

std::vector<const Control*> creation_order(const Form& f) {
  // Each control goes in after every one of a lower or equal tab index, so
  // ties keep the form's order. A form has a dozen controls: this is as
  // quick as a sort, and far less code than std::stable_sort's merging.
  std::vector<const Control*> order;
  for (const Control& c : f.controls) {
    order.insert(std::ranges::upper_bound(order, c.tab_index, {}, &Control::tab_index), &c);
  }
  return order;
}

std::vector<const Control*> tab_order(const Form& f) {
  std::vector<const Control*> order = creation_order(f);
  std::erase_if(order, [](const Control* c) { return c->kind == ControlKind::label; });
  return order;
}

const Control* default_button(const Form& f) {
  const auto it = std::ranges::find_if(
      f.controls, [](const Control& c) { return c.kind == ControlKind::push_button && c.is_default; });
  return it == f.controls.end() ? nullptr : &*it;
}

const Control* initial_focus(const Form& f) {
  const std::vector<const Control*> order = tab_order(f);
  return order.empty() ? nullptr : order.front();
}

int finger_width_pixels(const Form& f) {
  int widest = 0;
  for (const Control& c : f.controls) {
    if (c.kind == ControlKind::label || c.height <= 0) continue;
    // The smallest width w with c.height * w / client_width >= finger_pixels.
    const long long needed = (static_cast<long long>(finger_pixels) * f.client_width + c.height - 1) / c.height;
    widest = std::max(widest, static_cast<int>(needed));
  }
  return widest;
}

const Placement* find_placement(const Arrangement& arrangement, std::string_view control) {
  const auto it = std::ranges::find(arrangement.placements, control, &Placement::control);
  return it == arrangement.placements.end() ? nullptr : &*it;
}

int fitted_width(ControlKind kind, int left, int width, int text_width, int client_width) {
  // The widths were drawn for an 8-point face; the desktop's font may be
  // wider, and "kHz" would then show as "kH".
  if (!grows_to_text(kind) || text_width <= width) return width;
  return std::max(width, std::min(text_width, client_width - left));
}

std::u16string_view first_line(std::u16string_view pasted) {
  const auto filled = std::ranges::find_if_not(pasted, is_blank);
  if (filled == pasted.end()) return {};
  // CR and LF are blanks themselves, so the lines between the two of a CRLF
  // and any empty line are passed over alike.
  constexpr std::u16string_view line_ends = u"\r\n";
  const auto at = static_cast<std::size_t>(filled - pasted.begin());
  const std::size_t before = pasted.find_last_of(line_ends, at);
  const std::size_t start = before == std::u16string_view::npos ? 0 : before + 1;
  return pasted.substr(start, pasted.find_first_of(line_ends, at) - start);
}

std::u16string widest_text(const WholeText& whole_text, std::span<const int> choice_widths) {
  const std::size_t n = std::min(whole_text.choices.size(), choice_widths.size());
  if (n == 0) return std::u16string(whole_text.pattern);
  const auto widest = std::max_element(choice_widths.begin(), choice_widths.begin() + static_cast<std::ptrdiff_t>(n));
  const char16_t fill = whole_text.choices[static_cast<std::size_t>(widest - choice_widths.begin())];
  std::u16string text(whole_text.pattern);
  std::ranges::replace(text, u'*', fill);
  return text;
}

int box_font_size(std::span<const WholeText> whole_texts, int size, int room, const TextMeasure& width) {
  // The widest choice is found at each size, as hinting may make another
  // choice the widest at a smaller size.
  std::vector<int> choice_widths;
  // The first text that does not fit settles a size: the texts after it
  // are not measured there, as a full-width text at a new size costs a
  // fallback face of its own.
  const auto too_wide_at = [&](int s) {
    return std::ranges::any_of(whole_texts, [&](const WholeText& whole) {
      choice_widths.clear();
      for (const char16_t& choice : whole.choices) choice_widths.push_back(width(std::u16string_view(&choice, 1), s));
      return width(widest_text(whole, choice_widths), s) > room;
    });
  };
  // One size at a time: hinting rounds widths either way, so a proportional
  // estimate could pass over the largest size that fits.
  int s = size;
  while (s > smallest_box_font_pixels && too_wide_at(s)) --s;
  return s;
}

bool holds_a_choice(const WholeText& whole_text, std::u16string_view text) {
  return text.find_first_of(whole_text.choices) != std::u16string_view::npos;
}

int text_font_size(std::span<const WholeText> whole_texts, std::u16string_view text, int size, int room,
                   const TextMeasure& width) {
  std::vector<WholeText> held;
  for (const WholeText& whole : whole_texts) {
    if (holds_a_choice(whole, text)) held.push_back(whole);
  }
  return box_font_size(held, size, room, width);
}

}  // namespace zelvo::window
