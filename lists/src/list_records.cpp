#include "zelvo/lists/list_records.hpp"

#include <algorithm>
#include <cstddef>

namespace zelvo::lists {

std::vector<std::string_view> cells_as_written(const ListRecord& record) {
  std::vector<std::string_view> cells(record.cells.begin(), record.cells.end());
  if (!record.placed) return cells;
  const CodePlacement& at = record.placement;
  if (at.replaces) {
    // At least up to them, should the record come without its cells.
    cells.resize(std::max(cells.size() + at.fill, std::max(at.columns[0], at.columns[1]) + 1));
    for (std::size_t k = 0; k < 2; ++k) cells[at.columns[k]] = record.codes[k];
    return cells;
  }
  // New code columns: a short row padded up to them, a long one with them
  // put in before its cells past the header's.
  const auto before = static_cast<std::ptrdiff_t>(std::min(cells.size(), at.columns[0]));
  cells.insert(cells.begin() + before, at.fill, std::string_view());
  cells.insert(cells.begin() + before + static_cast<std::ptrdiff_t>(at.fill), record.codes.begin(), record.codes.end());
  return cells;
}

}  // namespace zelvo::lists
