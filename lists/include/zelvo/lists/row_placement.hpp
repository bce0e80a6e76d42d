#pragma once

#include <array>
#include <cstddef>
#include <optional>

// Where a row's two codes go, and how many cells pad it to reach them: the
// one rule every way of writing a row follows, cell by cell or whole.
namespace zelvo::lists {

// What the header says of the code columns.
struct CodeColumns {
  std::size_t header_cells = 0;
  // Where rx_code and tx_code stand when the header has both (a list coded
  // before); otherwise the codes are new columns after the header's last.
  std::optional<std::array<std::size_t, 2>> existing;
};

struct CodePlacement {
  // The columns of rx_code and tx_code in the row as written.
  std::array<std::size_t, 2> columns{};
  // They take the place of the row's own cells there; otherwise they are
  // put in before the row's cell at columns[0], or after its last.
  bool replaces = false;
  // Cells put after the row's own so that it reaches its codes: all empty
  // when the codes are new columns (they follow), and when they replace,
  // the codes where they fall among them and empty cells elsewhere.
  std::size_t fill = 0;
};

// row_cells: how many cells the row has (or has so far, when more are to
// come: the codes' columns do not depend on it).
constexpr CodePlacement place_codes(const CodeColumns& header, std::size_t row_cells) {
  if (header.existing) {
    const std::array<std::size_t, 2>& at = *header.existing;
    const std::size_t reach = (at[0] > at[1] ? at[0] : at[1]) + 1;
    return {at, true, row_cells < reach ? reach - row_cells : 0};
  }
  const std::size_t reach = header.header_cells;
  return {{reach, reach + 1}, false, row_cells < reach ? reach - row_cells : 0};
}

}  // namespace zelvo::lists
