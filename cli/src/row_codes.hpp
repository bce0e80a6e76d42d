#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "list_shape.hpp"

// The two codes of one channel-list row, and what was wrong with it.
namespace zelvo::cli {

struct RowCell {
  bool present = false;  // the row reaches this column
  bool cut = false;      // longer than the reader keeps
  std::string text;
};

struct RowCodes {
  std::string rx_code;
  std::string tx_code;                // empty for a CHIRP row with Duplex "off"
  std::vector<std::string> problems;  // one message each; none when both are codes
};

// cells holds the row's cells of the shape's columns, in their order;
// cell_count is how many cells the row has.
RowCodes code_row(const ListShape& shape, const std::vector<RowCell>& cells, std::size_t cell_count);

}  // namespace zelvo::cli
