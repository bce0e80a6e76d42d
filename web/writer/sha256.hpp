#pragma once

#include <array>
#include <span>

namespace zelvo::web {

// The SHA-256 digest of bytes (FIPS 180-4), which a Content-Security-Policy
// names an inline script or style sheet by.
std::array<unsigned char, 32> sha256(std::span<const unsigned char> bytes);

}  // namespace zelvo::web
