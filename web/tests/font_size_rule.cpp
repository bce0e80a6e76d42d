// The form's font-size rules alone, as a module for the page's test to hold
// the script's restatements of them to. The widths come from the test
// through the module's imports: width_at(size), the width of a box's widest
// whole text at a size, and whole_width_at(whole, size), that of one of the
// entry box's whole texts.
#include <cstddef>
#include <string_view>

#include "zelvo/window/form.hpp"

#define ZELVO_EXPORT(name) extern "C" [[clang::export_name(#name)]]

extern "C" __attribute__((import_module("rule"), import_name("width_at"))) int width_at(int size);
// The width of the widest filling of the entry box's whole text `whole` at
// a size.
extern "C" __attribute__((import_module("rule"), import_name("whole_width_at"))) int whole_width_at(int whole,
                                                                                                    int size);

// The size the form gives a box of size pixels with room for its text.
ZELVO_EXPORT(box_font_size) int box_font_size(int size, int room) {
  // One whole text of one character, so that whatever the rule measures
  // at a size is as wide as the test says.
  static constexpr zelvo::window::WholeText widest{u"*", u"0"};
  return zelvo::window::box_font_size({&widest, 1}, size, room, [](std::u16string_view, int s) { return width_at(s); });
}

ZELVO_EXPORT(smallest_box_font_pixels) int smallest_box_font_pixels() {
  return zelvo::window::smallest_box_font_pixels;
}

// Room for a text the test writes in, in UTF-16.
constinit char16_t text[64] = {};
ZELVO_EXPORT(text_buffer) char16_t* text_buffer() { return text; }

// The size the form gives the entry box's text (the first length units of
// text_buffer) in a box of size pixels with room for its text.
ZELVO_EXPORT(text_font_size) int text_font_size(int size, int room, int length) {
  const auto wholes = zelvo::window::find_control(zelvo::window::calculator_form(), "Text1")->whole_texts;
  const std::u16string_view shown(text, static_cast<std::size_t>(length));
  return zelvo::window::text_font_size(wholes, shown, size, room, [&](std::u16string_view measured, int s) {
    // Every text measured is a choice or a filling of one whole text.
    for (std::size_t i = 0; i < wholes.size(); ++i) {
      if (zelvo::window::holds_a_choice(wholes[i], measured)) return whole_width_at(static_cast<int>(i), s);
    }
    return 0;
  });
}
