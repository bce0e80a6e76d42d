#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "digit_text.hpp"

namespace zelvo {

// A digit text in a failed assertion, shown as its text.
inline void PrintTo(const DigitText& text, std::ostream* out) {
  *out << ::testing::PrintToString(std::u16string(text.view()));
}

}  // namespace zelvo
