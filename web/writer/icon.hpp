#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The program's icon as the page needs it: the 32 x 32, 16-colour picture of
// the Windows icon file, read into palette indexes.
namespace zelvo::web {

struct Rgb {
  std::uint8_t r, g, b;
};

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::array<Rgb, 16> palette{};
  std::vector<std::uint8_t> pixels;  // palette index per pixel, rows top first
  std::vector<bool> clear;           // transparent pixels, as pixels
};

// The first picture of an icon file, when it is an uncompressed 4-bit one
// with its transparency mask; nothing for any other or a damaged file.
std::optional<IndexedPicture> read_icon(std::span<const unsigned char> file);

// The picture made scale times larger, each pixel a scale x scale block.
IndexedPicture scaled(const IndexedPicture& picture, int scale);

// The picture for a phone's home screen, which crops an icon to its own
// shape: size x size pixels, all opaque, the picture enlarged by a whole
// factor and centred within the middle circle (four fifths of the width)
// that every shape keeps, on the palette's lightest colour.
IndexedPicture maskable(const IndexedPicture& picture, int size);

}  // namespace zelvo::web
