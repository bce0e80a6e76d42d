#pragma once

#include <algorithm>

// For the front ends' tests: where a rendering differs from another, column
// by column, to find what a text inked in a box. Image is any picture with
// width(), height() and pixel(x, y), such as QImage.
namespace zelvo::window::testing {

struct Columns {
  int first = -1;  // none when negative
  int last = -1;
  int width() const { return first < 0 ? 0 : last - first + 1; }
};

// The columns in which a and b differ anywhere in rows top to bottom - 1.
template <typename Image>
Columns differing_columns(const Image& a, const Image& b, int top, int bottom) {
  Columns columns;
  for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
    for (int y = std::max(top, 0); y < std::min({bottom, a.height(), b.height()}); ++y) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        if (columns.first < 0) columns.first = x;
        columns.last = x;
        break;
      }
    }
  }
  return columns;
}

}  // namespace zelvo::window::testing
