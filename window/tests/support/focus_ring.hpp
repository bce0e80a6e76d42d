#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// For the front ends' tests: how a control shows that it has the focus,
// found between two pictures of the same place, one with the focus on the
// control and one with the focus elsewhere. Image is any picture with
// width(), height() and pixel(x, y) as 0x00RRGGBB (the alpha byte is
// ignored), such as QImage.
namespace zelvo::window::testing {

struct FocusRing {
  int left = -1;  // the area changed at least that strongly; none when left is negative
  int top = -1;
  int right = -1;
  int bottom = -1;
  int closed_sides = 0;  // edges of that area changed all along, dotted or solid
  double contrast = 1;   // the strongest change on those edges, as a contrast ratio
};

// WCAG's relative luminance of a 0x00RRGGBB colour.
inline double luminance(std::uint32_t colour) {
  const auto linear = [](std::uint32_t part) {
    const double v = static_cast<double>(part & 0xFFu) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour >> 16) + 0.7152 * linear(colour >> 8) + 0.0722 * linear(colour);
}

inline double contrast_ratio(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ring the focus draws: the area where the pictures differ by a
// contrast ratio of at least least_contrast (fainter changes, such as a
// tint or a border's shade, left out), and along each of its four edges (a
// band two pixels deep, the rounded corners left out) whether the change
// runs the whole length with no gap wider than a dotted line's, and how
// strong it is there.
template <typename Image>
FocusRing focus_ring(const Image& with, const Image& without, double least_contrast) {
  const int width = std::min(with.width(), without.width());
  const int height = std::min(with.height(), without.height());
  const auto differs = [&](int x, int y) {
    return contrast_ratio(with.pixel(x, y), without.pixel(x, y)) >= least_contrast;
  };
  FocusRing ring;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!differs(x, y)) continue;
      if (ring.left < 0 || x < ring.left) ring.left = x;
      ring.right = std::max(ring.right, x);
      if (ring.top < 0) ring.top = y;
      ring.bottom = y;
    }
  }
  if (ring.left < 0) return ring;
  constexpr int corner = 3;  // pixels left out at either end of an edge
  constexpr int band = 2;    // how deep into the area an edge is looked for
  constexpr int widest_gap = 3;
  // One edge: position `along` from `first` to `last`, `depth` steps inward.
  const auto edge = [&](int first, int last, auto at) {
    int gap = 0;
    bool closed = last - first >= 0;
    for (int along = first; along <= last; ++along) {
      bool changed = false;
      for (int depth = 0; depth < band; ++depth) {
        const auto [x, y] = at(along, depth);
        if (!differs(x, y)) continue;
        changed = true;
        ring.contrast = std::max(ring.contrast, contrast_ratio(with.pixel(x, y), without.pixel(x, y)));
      }
      gap = changed ? 0 : gap + 1;
      if (gap > widest_gap) closed = false;
    }
    if (closed) ++ring.closed_sides;
  };
  struct Point {
    int x;
    int y;
  };
  edge(ring.left + corner, ring.right - corner, [&](int x, int d) { return Point{x, ring.top + d}; });
  edge(ring.left + corner, ring.right - corner, [&](int x, int d) { return Point{x, ring.bottom - d}; });
  edge(ring.top + corner, ring.bottom - corner, [&](int y, int d) { return Point{ring.left + d, y}; });
  edge(ring.top + corner, ring.bottom - corner, [&](int y, int d) { return Point{ring.right - d, y}; });
  return ring;
}

}  // namespace zelvo::window::testing
