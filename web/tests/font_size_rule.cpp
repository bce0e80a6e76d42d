// The form's font-size rule alone, as a module for the page's test to hold
// the script's restatement of it to. The widths come from the test through
// the module's one import: width_at(size), the width of a box's widest
// whole text at a size.
#include <string_view>

#include "zelvo/window/form.hpp"

#define ZELVO_EXPORT(name) extern "C" [[clang::export_name(#name)]]

extern "C" __attribute__((import_module("rule"), import_name("width_at"))) int width_at(int size);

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
