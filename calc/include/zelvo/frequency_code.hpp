#pragma once

#include <string>
#include <string_view>

// The frequency code of one entry text: what the calculator shows for a
// receive or transmit frequency typed in kHz.
namespace zelvo {
enum class Kind { receive, transmit };
std::u16string frequency_code(std::u16string_view entry, Kind kind);  // code or placeholder, never throws
}  // namespace zelvo
