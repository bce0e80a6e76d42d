#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "csv_reader.hpp"

// The two kinds of channel list, told apart by the header row.
namespace zelvo::cli {

inline constexpr std::array<std::string_view, 2> khz_columns = {"rx", "tx"};
inline constexpr std::array<std::string_view, 3> chirp_columns = {"Frequency", "Duplex", "Offset"};
inline constexpr std::array<std::string_view, 2> code_columns = {"rx_code", "tx_code"};

struct ListShape {
  enum class Kind {
    khz,    // rx and tx columns in kHz
    chirp,  // a CHIRP export: Location first, Frequency, Duplex, Offset
  };
  Kind kind = Kind::khz;
  // Where the columns of khz_columns or chirp_columns stand, in that order.
  std::array<std::size_t, 3> columns{};
  std::size_t column_count = 0;
  // Where rx_code and tx_code already stand (a list coded before): the new
  // codes replace theirs. Without both, two new columns are added.
  std::optional<std::array<std::size_t, 2>> codes;
};

// Looks at the header's fields one by one. Names are matched without
// regard to case or to blanks around them; the first of a name counts.
class HeaderScan {
 public:
  void add(const CsvField& field);
  std::size_t cell_count() const { return cells_; }
  // The shape, or the message that says which columns are missing and
  // what the header holds (separator names how its cells were split).
  std::variant<ListShape, std::string> result(std::string_view separator) const;

 private:
  static constexpr std::size_t shown_cells = 4;

  bool location_first_ = false;
  std::size_t cells_ = 0;
  std::vector<std::string> first_cells_;
  std::array<std::optional<std::size_t>, 2> khz_{};
  std::array<std::optional<std::size_t>, 3> chirp_{};
  std::array<std::optional<std::size_t>, 2> codes_{};
};

}  // namespace zelvo::cli
