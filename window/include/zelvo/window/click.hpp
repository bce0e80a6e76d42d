#pragma once

#include <array>
#include <string>
#include <string_view>

#include "zelvo/window/form.hpp"

// What a click on the form's button does, as a plain function over texts.
// It reads no control and writes none: the front end hands in the entries'
// texts and puts the results where the binding says.
namespace zelvo::window {

// The texts one click writes, in the binding's order.
struct OutputText {
  std::string_view output;  // the box to write
  std::u16string text;      // a code or its placeholder
};
using ClickResult = std::array<OutputText, 2>;

// The Click of the button: entries[i] is the text of binding.entries[i].entry,
// read in that order; result[i] is what goes into binding.entries[i].output.
// Entries are never changed; any text gives a code or a placeholder.
ClickResult Click(const ClickBinding& binding, const std::array<std::u16string_view, 2>& entries);

}  // namespace zelvo::window
