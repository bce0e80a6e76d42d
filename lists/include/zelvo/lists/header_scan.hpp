#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "zelvo/lists/csv_reader.hpp"
#include "zelvo/lists/list_problem.hpp"
#include "zelvo/lists/list_shape.hpp"
#include "zelvo/lists/vocabulary.hpp"

// Looks at the header's fields one by one and reads each name by its words
// (vocabulary.hpp), without regard to case, to order, to blanks or quotes
// around it or to a unit after it in brackets ("Rx Frequency",
// "RX Frequency[MHz]", "接收频率（MHz）"). Where two columns may be read for
// one thing, or a column a list needs is missing, the list is refused
// rather than guessed at.
namespace zelvo::lists {

class HeaderScan {
 public:
  void add(const CsvField& field);
  std::size_t cell_count() const { return cells_.size(); }
  // The shape, or why there is none (separator is what split the cells;
  // line, where the header is).
  std::variant<ListShape, HeaderProblem> result(char separator, std::uint64_t line) const;

 private:
  // A header longer than this names in a refusal only its cells that look
  // like a column that is read.
  static constexpr std::size_t shown_cells = 12;

  struct Cell {
    HeaderCell cell;
    bool cut = false;
    std::optional<ColumnMeaning> meaning;
    std::string name;  // without blanks, quotes and unit around it
  };

  HeaderProblem problem(HeaderProblem::Kind kind, char separator, std::uint64_t line) const;

  bool location_first_ = false;
  std::vector<Cell> cells_;
  std::array<std::vector<std::size_t>, 2> codes_;  // where rx_code and tx_code stand
};

}  // namespace zelvo::lists
