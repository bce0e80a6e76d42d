#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "csv_reader.hpp"

// The two kinds of channel list, told apart by the header row.
namespace zelvo::cli {

inline constexpr std::array<std::string_view, 2> khz_columns = {"rx", "tx"};
inline constexpr std::array<std::string_view, 3> chirp_columns = {"Frequency", "Duplex", "Offset"};

struct ListShape {
  enum class Kind {
    khz,    // rx and tx columns in kHz
    chirp,  // a CHIRP export: Location first, Frequency, Duplex, Offset
  };
  Kind kind = Kind::khz;
  // Where the columns of khz_columns or chirp_columns stand, in that order.
  std::array<std::size_t, 3> columns{};
  std::size_t column_count = 0;
};

// Looks at the header's fields one by one. Names are matched without
// regard to case or to blanks around them; the first of a name counts.
class HeaderScan {
 public:
  void add(const CsvField& field);
  // The shape, or the message that says which columns are missing.
  std::variant<ListShape, std::string> result() const;

 private:
  bool location_first_ = false;
  std::array<std::optional<std::size_t>, 2> khz_{};
  std::array<std::optional<std::size_t>, 3> chirp_{};
};

}  // namespace zelvo::cli
