#pragma once

#include <optional>
#include <string_view>

#include "zelvo/lists/frequency_cell.hpp"

// A header cell's name as written: blanks, full-width spaces and quotes
// around it left out, and the unit it gives in brackets after it apart.
namespace zelvo::lists {

struct HeaderName {
  std::string_view name;
  std::optional<Unit> unit;
};

HeaderName header_name(std::string_view cell);

// ASCII letters compared without regard to case.
bool same_name(std::string_view field, std::string_view name);

}  // namespace zelvo::lists
