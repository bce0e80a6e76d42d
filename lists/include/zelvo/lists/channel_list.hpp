#pragma once

#include <optional>

#include "zelvo/lists/list_problem.hpp"
#include "zelvo/lists/list_records.hpp"
#include "zelvo/text/byte_streams.hpp"

// The list coder: a channel list read as CSV and written back, row by row,
// with its codes. Bytes come in through an Input, in whatever pieces it
// hands over, and go out through a Writer; each record, with its codes and
// what was wrong with it, goes to a ListSink as it is written. It opens no
// file, touches no stream of the process and writes no message, so the
// command line, the tests, the fuzzers and a web page can all drive it:
//
//   TextInput in(bytes);                 // or any Input
//   TextOutput coded;                    // or any Output
//   Writer out(coded);
//   ProblemList problems;                // or any ListSink
//   ListResult result = code_channel_list(in, out, problems);
//   out.flush();
//
// Below it: csv_reader (records and cells), list_shape (what the header
// and cells mean), row_placement (where the codes go), text_encoding
// (UTF-16 lists). The words for its problems are the messages'.
namespace zelvo::lists {

struct ListResult {
  bool every_row_coded = true;          // no row had a problem
  std::optional<HeaderProblem> header;  // the list was refused whole: nothing was written
  std::optional<text::IoError> read_fault;    // reading stopped early; what was read is written
  std::optional<OddByte> odd_byte;      // a UTF-16 list ended in half a unit, not written
  std::optional<text::IoError> hold_fault;  // scratch refused a long cell's bytes; the rows before it are written
};

// Reads a channel list from in and writes it to out, each row with its
// rx_code and tx_code and everything else as it was. plain_lines false
// takes every row field by field: the same output, more slowly; it is
// there to check that the two ways agree. scratch keeps what of a row must
// be held past a few MiB, until the cells its codes are made from are read
// (a long cell before them in a list coded before); none keeps it in memory.
ListResult code_channel_list(text::Input& in, text::Writer& out, ListSink& sink, bool plain_lines = true,
                             text::Scratch* scratch = nullptr);

}  // namespace zelvo::lists
