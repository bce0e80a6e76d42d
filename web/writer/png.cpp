/*
 * Builds a whole PNG in memory from an indexed picture. Pixels are gathered into rows and packed
 * by zlib as one block, then each part is framed with its length and checksum and appended to a
 * single buffer.
 */
#include "png.hpp"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace zelvo::web {
namespace {

// Most significant byte first, as PNG requires: 258 goes out as 0, 0, 1, 2.
void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The length counts the data alone, while the checksum covers type and data; so `from` is taken
// after the length is written.
void put_chunk(std::vector<unsigned char>& out, std::string_view type, const std::vector<unsigned char>& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t from = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0, out.data() + from, static_cast<uInt>(out.size() - from));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<unsigned char> png(const IndexedPicture& picture) {
  constexpr std::uint8_t clear_index = 16;  // after the 16 colours
  const auto w = static_cast<std::size_t>(picture.width);
  const auto h = static_cast<std::size_t>(picture.height);

  std::vector<unsigned char> header;
  put_u32(header, static_cast<std::uint32_t>(w));
  put_u32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, deflate, no filter choice, no interlace

  std::vector<unsigned char> palette;
  for (const Rgb& c : picture.palette) palette.insert(palette.end(), {c.r, c.g, c.b});
  // Lands at clear_index only if picture.palette holds exactly 16 colours.
  palette.insert(palette.end(), {0, 0, 0});
  std::vector<unsigned char> alpha(clear_index + 1, 255);
  alpha[clear_index] = 0;

  // Each row: filter type 0, then one palette index per pixel.
  std::vector<unsigned char> rows;
  rows.reserve(h * (w + 1));
  for (std::size_t y = 0; y < h; ++y) {
    rows.push_back(0);
    for (std::size_t x = 0; x < w; ++x) {
      const std::size_t i = y * w + x;
      // A set clear flag wins over the pixel's own index.
      rows.push_back(picture.clear[i] ? clear_index : picture.pixels[i]);
    }
  }
  // compressBound gives the worst case; compress2 then overwrites packed_size with the real
  // length, to which the buffer is cut.
  uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
  std::vector<unsigned char> packed(packed_size);
  if (compress2(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) !=
      Z_OK) {
    throw std::runtime_error("the picture could not be compressed");
  }
  packed.resize(packed_size);

  std::vector<unsigned char> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // PNG fixes this order: the palette before its transparency, both before the pixels.
  put_chunk(out, "IHDR", header);
  put_chunk(out, "PLTE", palette);
  put_chunk(out, "tRNS", alpha);
  put_chunk(out, "IDAT", packed);
  put_chunk(out, "IEND", {});
  return out;
}

}  // namespace zelvo::web
