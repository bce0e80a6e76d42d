#pragma once

#include <string>
#include <string_view>

// The frequency code of one entry text: what the calculator shows for a
// receive or transmit frequency typed in kHz. It is the UTF-16 units of the
// code encode (encode.hpp) gives held by value.
namespace zelvo {
enum class Kind { receive, transmit };
std::u16string frequency_code(std::u16string_view entry, Kind kind);  // code or placeholder, never throws
}  // namespace zelvo
