#pragma once

#include <vector>

#include "icon.hpp"

namespace zelvo::web {

// The picture as a PNG file: 8-bit palette colour, its clear pixels through
// one extra, fully transparent palette entry. The same picture always gives
// the same bytes.
std::vector<unsigned char> png(const IndexedPicture& picture);

}  // namespace zelvo::web
