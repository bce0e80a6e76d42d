#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io.hpp"

// A CSV text read one record at a time in a single pass: RFC 4180 quoting,
// CRLF, LF or CR line ends, a UTF-8 byte-order mark at the start, and "#"
// comment lines. Each record is copied through byte for byte as it is read,
// and only the current field is held, so memory stays the same whatever the
// length of the input or of its records.
namespace zelvo::cli {

struct CsvRecord {
  enum class Kind {
    fields,   // an ordinary record
    comment,  // a line that starts with "#": not split into fields
    blank,    // an empty line
  };
  Kind kind = Kind::fields;
  std::uint64_t line = 0;  // line the record starts on, counted from 1
  std::size_t field_count = 0;
  std::string line_end;     // "\r\n", "\n", "\r", or "" at the end of the input
  bool open_quote = false;  // the input ended inside a quoted field
};

struct CsvField {
  std::size_t index = 0;   // column, from 0
  std::string_view value;  // with its quotes undone; at most field_limit bytes
  bool cut = false;        // the field was longer than field_limit
};

class CsvReader {
 public:
  static constexpr std::size_t field_limit = 4096;
  using FieldSink = std::function<void(const CsvField&)>;

  explicit CsvReader(Input& in) : in_(in), buffer_(buffer_size) {}

  // Reads the next record. Its bytes as they stand in the input, but for
  // the line end, go to raw (with the byte-order mark, for the first); each
  // field goes to on_field as soon as it is complete. False when the input
  // has no more records, or reading failed (see error).
  bool next(Writer& raw, const FieldSink& on_field, CsvRecord& record);

  // From now on the input counts as ended once this many bytes are read.
  void stop_after(std::uint64_t bytes) { limit_ = bytes; }
  // Whether the stop_after limit cut the input short.
  bool stopped() const { return stopped_; }
  // Why the input ended early, when it did.
  const std::optional<IoError>& error() const { return error_; }

 private:
  // Input is taken from in_ in blocks of what it has ready, at most this
  // many bytes.
  static constexpr std::size_t buffer_size = 1 << 16;

  bool refill();
  int peek();
  int get();
  // How many of the bytes ready in the buffer, from the next, are none of
  // a, b and c, within the stop_after limit.
  std::size_t run_length(char a, char b, char c) const;
  void take_bom(Writer& raw);
  std::string take_line_end(int first);

  Input& in_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;  // next byte of buffer_ to take
  std::size_t end_ = 0;  // bytes of buffer_ in use
  std::uint64_t line_ = 1;
  std::uint64_t read_ = 0;
  std::uint64_t limit_ = UINT64_MAX;
  bool stopped_ = false;
  bool started_ = false;
  std::string field_;
  std::optional<IoError> error_;
};

}  // namespace zelvo::cli
