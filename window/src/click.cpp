#include "zelvo/window/click.hpp"

#include "zelvo/frequency_code.hpp"

namespace zelvo::window {

ClickResult Click(std::u16string_view text1, std::u16string_view text2) {
  ClickResult result;
  result.text3 = frequency_code(text1, Kind::receive);
  result.text4 = frequency_code(text2, Kind::transmit);
  return result;
}

}  // namespace zelvo::window
