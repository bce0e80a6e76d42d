#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zelvo/frequency_code.hpp"

namespace zelvo::cli {

// The code the window would show for an entry, in UTF-8, and why it is a
// placeholder when it is one.
struct EntryCode {
  std::string code;
  std::optional<std::string> why;
};

EntryCode code_entry(std::string_view entry, Kind kind);

}  // namespace zelvo::cli
