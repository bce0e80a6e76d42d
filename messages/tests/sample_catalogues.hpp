#pragma once

#include <span>

// catalogue_sample.po as msgfmt compiles it, in each byte order.
namespace zelvo::messages::tests {

std::span<const unsigned char> sample_little_endian();
std::span<const unsigned char> sample_big_endian();

}  // namespace zelvo::messages::tests
