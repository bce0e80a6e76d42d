#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "channel_list.hpp"
#include "zelvo/frequency_code.hpp"

// What a channel list's cells mean: the header's shape (kHz or CHIRP), MHz
// and Duplex cells, and the codes of an entry and of a row. It reads and
// writes nothing.
namespace zelvo::cli {

// The cell without the spaces and tabs around it.
inline std::string_view trim_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// ASCII letters in lower case; every other byte as it is.
inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Frequencies written in MHz, as channel-list exports hold them. They are
// read digit by digit into whole hertz, never through a floating-point
// multiply, so 446.025 MHz is exactly 446025 kHz.
struct MhzReading {
  enum class Outcome {
    hertz,         // hertz holds the frequency
    empty,         // nothing but blanks
    not_a_number,  // not digits with at most one "." or "," between them
    too_precise,   // a nonzero digit past the sixth decimal (below 1 Hz)
    too_large,     // more than max_mhz_digits digits before the point
  };
  Outcome outcome = Outcome::empty;
  std::int64_t hertz = 0;
};

inline constexpr int max_mhz_decimals = 6;
inline constexpr int max_mhz_digits = 9;

// Blanks (space, tab) around the number are passed over; no sign, no
// exponent. "434,425" reads as 434.425.
MhzReading read_mhz(std::string_view text);

// The kHz text of a frequency in hertz, as an entry box would hold it:
// "446025", "446012.5", "-1000".
std::string khz_text(std::int64_t hertz);

// How a CHIRP channel row gives its transmit frequency.
enum class Duplex {
  same,   // "": transmit on the receive frequency
  plus,   // "+": receive frequency plus Offset
  minus,  // "-": receive frequency minus Offset
  split,  // "split": Offset is the transmit frequency itself
  off,    // "off": no transmit frequency
};

// Read case-insensitively, blanks around passed over; nothing for any other text.
std::optional<Duplex> read_duplex(std::string_view text);

bool uses_receive(Duplex duplex);
bool uses_offset(Duplex duplex);

// The transmit frequency in hertz; not for Duplex::off.
std::int64_t transmit_hertz(Duplex duplex, std::int64_t receive_hertz, std::int64_t offset_hertz);

// The two kinds of channel list, told apart by the header row.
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

// A code or placeholder code as the bytes of its ASCII text, held by value;
// or no code at all.
struct CodeText {
  std::array<char, 8> bytes{};
  std::size_t size = 0;
  std::string_view text() const { return {bytes.data(), size}; }
};

// The code the window would show for an entry, and why it is a
// placeholder when it is one.
struct EntryCode {
  CodeText code;
  std::optional<std::string> why;
};

EntryCode code_entry(std::string_view entry, Kind kind);

// The two codes of one channel-list row, and what was wrong with it.
struct RowCell {
  bool present = false;   // the row reaches this column
  bool cut = false;       // longer than the reader keeps
  std::string_view text;  // lasts while the row is coded
};

struct RowCodes {
  CodeText rx_code;
  CodeText tx_code;                   // none for a CHIRP row with Duplex "off"
  std::vector<std::string> problems;  // one message each; none when both are codes
};

// cells holds the row's cells of the shape's columns, in their order;
// cell_count is how many cells the row has. row is filled in afresh, its
// room kept from row to row.
void code_row(const ListShape& shape, const std::vector<RowCell>& cells, std::size_t cell_count, RowCodes& row);

}  // namespace zelvo::cli
