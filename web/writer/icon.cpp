/*
 * Reads a square picture out of an icon file's bytes and derives larger ones from it. Pictures
 * stay palette indexes with a transparency flag per pixel, so enlarging never blends colours.
 * read_icon settles every size and offset before it reads a pixel, and maskable lays the result of
 * scaled over an opaque ground.
 */
#include "icon.hpp"

#include <algorithm>
#include <cstddef>

namespace zelvo::web {
namespace {

// Little-endian fields of the file, bounds already checked by the caller.
std::uint32_t u16_at(std::span<const unsigned char> f, std::size_t at) {
  return static_cast<std::uint32_t>(f[at] | (f[at + 1] << 8));
}
std::uint32_t u32_at(std::span<const unsigned char> f, std::size_t at) {
  return u16_at(f, at) | (u16_at(f, at + 2) << 16);
}

}  // namespace

std::optional<IndexedPicture> read_icon(std::span<const unsigned char> file) {
  // Icon directory (6 bytes), its first entry (16), then that entry's
  // bitmap: a 40-byte header, 16 colours, the colour rows and the mask rows,
  // both bottom row first, each row padded to 4 bytes.
  if (file.size() < 22 || u16_at(file, 0) != 0 || u16_at(file, 2) != 1 || u16_at(file, 4) < 1) return std::nullopt;
  const std::size_t at = u32_at(file, 18);
  // The offset is compared first, so the subtraction cannot wrap below zero.
  if (at > file.size() || file.size() - at < 40 + 16 * 4) return std::nullopt;
  const auto bitmap = file.subspan(at);
  const std::uint32_t w = u32_at(bitmap, 4);
  const std::uint32_t doubled_h = u32_at(bitmap, 8);
  // The header's height counts the colour rows and the mask rows together, so a 32-pixel square
  // states 64. The limit of 256 also keeps the size arithmetic below small.
  if (u32_at(bitmap, 0) != 40 || w == 0 || w > 256 || doubled_h % 2 != 0 || doubled_h / 2 != w ||
      u16_at(bitmap, 14) != 4 || u32_at(bitmap, 16) != 0) {
    return std::nullopt;
  }
  const std::size_t size = w;
  // Rows round up to whole 32-bit words: at 32 pixels a colour row takes 16 bytes and a mask row
  // 4.
  const std::size_t colour_stride = (size * 4 + 31) / 32 * 4;
  const std::size_t mask_stride = (size + 31) / 32 * 4;
  const std::size_t colours_at = 40 + 16 * 4;
  const std::size_t mask_at = colours_at + colour_stride * size;
  if (bitmap.size() < mask_at + mask_stride * size) return std::nullopt;

  IndexedPicture picture;
  picture.width = picture.height = static_cast<int>(size);
  for (std::size_t i = 0; i < 16; ++i) {
    // Palette entries are stored blue, green, red and a spare byte, hence the reversed order.
    picture.palette[i] = {bitmap[40 + 4 * i + 2], bitmap[40 + 4 * i + 1], bitmap[40 + 4 * i]};
  }
  picture.pixels.resize(size * size);
  picture.clear.resize(size * size);
  for (std::size_t y = 0; y < size; ++y) {
    const std::size_t row = size - 1 - y;
    for (std::size_t x = 0; x < size; ++x) {
      const unsigned char pair = bitmap[colours_at + row * colour_stride + x / 2];
      // The left pixel of a pair is in the high four bits.
      picture.pixels[y * size + x] = static_cast<std::uint8_t>(x % 2 == 0 ? pair >> 4 : pair & 15);
      const unsigned char mask = bitmap[mask_at + row * mask_stride + x / 8];
      // The leftmost pixel is the mask's top bit, and a set bit means transparent.
      picture.clear[y * size + x] = ((mask >> (7 - x % 8)) & 1) != 0;
    }
  }
  return picture;
}

IndexedPicture scaled(const IndexedPicture& picture, int scale) {
  IndexedPicture out;
  out.width = picture.width * scale;
  out.height = picture.height * scale;
  out.palette = picture.palette;
  const auto w = static_cast<std::size_t>(out.width);
  const auto h = static_cast<std::size_t>(out.height);
  const auto s = static_cast<std::size_t>(scale);
  const auto source_w = static_cast<std::size_t>(picture.width);
  out.pixels.resize(w * h);
  out.clear.resize(w * h);
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      // Integer division repeats each source pixel: at scale 6, columns 12 to 17 all read column
      // 2.
      const std::size_t from = (y / s) * source_w + x / s;
      out.pixels[y * w + x] = picture.pixels[from];
      out.clear[y * w + x] = picture.clear[from];
    }
  }
  return out;
}

IndexedPicture maskable(const IndexedPicture& picture, int size) {
  // The largest scale whose square's diagonal fits the circle: s * w * sqrt(2) <= 0.8 * size.
  int scale = 1;
  while (2 * (scale + 1) * (scale + 1) * picture.width * picture.width * 25 <= 16 * size * size) ++scale;
  // The test above is the squared inequality in whole numbers: for 32 pixels in 512 it stops at
  // scale 9, giving 288 pixels and offsets of 112.
  const IndexedPicture inner = scaled(picture, scale);
  // Lightness is the plain sum of the channels, added as int so it cannot wrap; the first of
  // equals wins.
  const auto lightest = std::ranges::max_element(picture.palette, {}, [](const Rgb& c) { return c.r + c.g + c.b; });
  const auto background = static_cast<std::uint8_t>(lightest - picture.palette.begin());

  IndexedPicture out;
  out.width = size;
  out.height = size;
  out.palette = picture.palette;
  const auto n = static_cast<std::size_t>(size);
  out.pixels.assign(n * n, background);
  out.clear.assign(n * n, false);
  const int offset_x = (size - inner.width) / 2;
  const int offset_y = (size - inner.height) / 2;
  for (int y = 0; y < inner.height; ++y) {
    for (int x = 0; x < inner.width; ++x) {
      const auto from = static_cast<std::size_t>(y * inner.width + x);
      // Transparent pixels are skipped so that the background already filled in shows through.
      if (inner.clear[from]) continue;
      out.pixels[static_cast<std::size_t>(y + offset_y) * n + static_cast<std::size_t>(x + offset_x)] = inner.pixels[from];
    }
  }
  return out;
}

}  // namespace zelvo::web
