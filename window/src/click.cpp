// The click behaviour: codes each bound entry with the library. No controls,
// no toolkit.
#include "zelvo/window/click.hpp"

#include <cstddef>

#include "zelvo/frequency_code.hpp"

namespace zelvo::window {

ClickResult Click(const ClickBinding& binding, const std::array<std::u16string_view, 2>& entries) {
  ClickResult result;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const CodedEntry& bound = binding.entries[i];
    result[i] = {bound.output, frequency_code(entries[i], bound.kind)};
  }
  return result;
}

}  // namespace zelvo::window
