#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zelvo/lists/list_problem.hpp"
#include "zelvo/lists/list_shape.hpp"
#include "zelvo/lists/row_placement.hpp"

// What the list coder hands on as it codes a list: first what kind of list
// it found, then each record from the header on, as it is written.
namespace zelvo::lists {

// How a list's text was saved; it is written back the same way.
enum class ListEncoding { utf8, utf16_little, utf16_big };

struct ListFound {
  ListFormat format = ListFormat::receive_transmit;
  char separator = ',';
  ListEncoding encoding = ListEncoding::utf8;
  std::uint64_t header_line = 0;
  // Where the header's columns read for each role stand (ListShape's
  // columns), and the one that names each channel: a row shows its
  // channel and frequencies by them. The columns keep their places in the
  // list as written.
  std::array<std::optional<std::size_t>, role_count> columns{};
  std::optional<std::size_t> channel;
};

struct ListRecord {
  enum class Kind {
    header,
    row,
    note,  // a line after the header that starts with "#" and is too short to be a row
  };
  Kind kind = Kind::row;
  std::uint64_t line = 0;  // the line it starts on, counted from 1
  // Its cells as read, quotes undone, each at most CsvReader::field_limit
  // bytes; UTF-8 whatever the list's encoding. Empty unless the sink asks
  // for cells.
  std::span<const std::string> cells;
  // For each of cells, 1 when the cell was longer than field_limit and is
  // cut there, else 0; empty for the header.
  std::span<const unsigned char> cut;
  // rx_code and tx_code as they are written in the row (empty for no
  // code); the header's are the two columns' names.
  std::array<std::string_view, 2> codes{};
  // Where they stand in the record as written; a note, and a row the list
  // ends inside a quote, are written as they came, with no codes.
  bool placed = false;
  CodePlacement placement;
  // What was wrong with the row, each with this line.
  std::span<const RowProblem> problems;
};

// Where the coder hands what it finds, as it goes.
class ListSink {
 public:
  struct Needs {
    // Every record, or only those with a problem.
    bool every_record = false;
    // Each record's cells as read. A list is then read field by field:
    // the same output, more slowly.
    bool cells = false;
  };
  virtual Needs needs() const { return {}; }
  // Once, when the header is found, before any record.
  virtual void found(const ListFound&) {}
  virtual void record(const ListRecord& record) = 0;

 protected:
  ~ListSink() = default;
};

// A sink that keeps every problem, in the order found.
class ProblemList final : public ListSink {
 public:
  void record(const ListRecord& record) override {
    problems.insert(problems.end(), record.problems.begin(), record.problems.end());
  }
  std::vector<RowProblem> problems;
};

// The record's cells as they are written: its own, with the codes where
// they go and the empty cells that pad it to reach them.
std::vector<std::string_view> cells_as_written(const ListRecord& record);

}  // namespace zelvo::lists
