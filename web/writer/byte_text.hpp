#pragma once

#include <span>
#include <string>

namespace zelvo::web {

// Bytes as the UTF-8 text of a script element, one character for each byte:
// byte b is U+00bb, except the three the page's parser would change or
// that could end the element (NUL, carriage return and "<"), which are
// U+01bb. Unlike base64 it keeps a byte's repeats byte-aligned, so the
// page compresses nearly as well as the bytes alone: a module inside the
// single file costs about 14% over its own gzipped size, where base64
// cost 26%.
std::string byte_text(std::span<const unsigned char> bytes);

}  // namespace zelvo::web
