#pragma once

#include <string>
#include <string_view>

// What a click on the window's button does, as a plain function over texts.
namespace zelvo::window {

struct ClickResult {
  std::u16string text3;  // receive code, for Text3
  std::u16string text4;  // transmit code, for Text4
};

// The Click of Command1: the receive entry (Text1) is coded, then the
// transmit entry (Text2); both outputs are always written, each with a code
// or its placeholder. The entries themselves are never changed.
ClickResult Click(std::u16string_view text1, std::u16string_view text2);

}  // namespace zelvo::window
