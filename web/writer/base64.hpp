#pragma once

#include <span>
#include <string>

namespace zelvo::web {

// The standard base64 text of bytes, with padding and no line breaks.
std::string base64(std::span<const unsigned char> bytes);

}  // namespace zelvo::web
