#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zelvo/lists/line_scan.hpp"
#include "zelvo/text/byte_streams.hpp"

// CSV records read from bytes: cells out, and every byte handed on to a
// writer as it was, so that what is read can be written back unchanged.
// Nothing here knows what the cells mean.
namespace zelvo::lists {

// A CSV text read one record at a time in a single pass: RFC 4180 quoting,
// CRLF, LF or CR line ends, a UTF-8 byte-order mark at the start, lines
// that start with "#", and a separator of the caller's choice. Each record's
// bytes are handed on as they are read, and only the current field is
// held, so memory stays the same whatever the length of the input or of
// its records.
struct CsvRecord {
  enum class Kind {
    fields,   // an ordinary record
    comment,  // a line that starts with "#": its fields end with the line, quoted or not;
              // whether it is a note or a row is for the caller to tell
    blank,    // an empty line
  };
  Kind kind = Kind::fields;
  std::uint64_t line = 0;  // line the record starts on, counted from 1
  std::size_t field_count = 0;
  std::string line_end;          // "\r\n", "\n", "\r", or "" at the end of the input
  bool open_quote = false;       // the input ended inside a quoted field
  std::uint64_t quote_line = 0;  // where that quote opened
};

struct CsvField {
  std::size_t index = 0;   // column, from 0
  std::string_view value;  // with its quotes undone; at most field_limit bytes
  bool cut = false;        // the field was longer than field_limit
};

// Where the fields of a record go, as the reader meets them.
class FieldSink {
 public:
  // From this field on, begin_field may write to the writers itself: the
  // bytes of the fields before are written first. (Before it the reader
  // may hold them back, to write them in one go.)
  std::size_t writes_from = static_cast<std::size_t>(-1);

  // A field starts: its bytes as they stand in the input, the separator
  // before it first (none for the first field), go to the writer returned.
  virtual text::Writer& begin_field(std::size_t index) = 0;
  // The field is complete.
  virtual void end_field(const CsvField& field) = 0;

 protected:
  ~FieldSink() = default;
};

// A sink that sends every byte to one writer and hands each field to
// on_field(const CsvField&).
template <typename OnField>
class CopyingSink final : public FieldSink {
 public:
  CopyingSink(text::Writer& raw, OnField on_field) : raw_(raw), on_field_(on_field) {}
  text::Writer& begin_field(std::size_t) override { return raw_; }
  void end_field(const CsvField& field) override { on_field_(field); }

 private:
  text::Writer& raw_;
  OnField on_field_;
};

// A record that is a plain line: its bytes and line end, which last until
// the reader next reads, and where its separators stand.
struct PlainLine {
  std::string_view text;      // without the line end
  std::string_view line_end;  // the bytes right after text
  std::uint64_t number = 0;  // the line's, counted from 1
  LineScan scan;
};

class CsvReader {
 public:
  static constexpr std::size_t field_limit = 4096;
  static constexpr int eof = std::char_traits<char>::eof();

  explicit CsvReader(text::Input& in, char separator = ',') : in_(in), buffer_(buffer_size) {
    set_separator(separator);
  }

  // Reads the next record. A blank line's bytes, and the byte-order mark
  // before the first record, go to raw; a record's fields go to sink. The line end is in record, written nowhere. False when the
  // input has no more records, or reading failed (see error). The record's
  // kind and line are set before its first field goes to sink.
  bool next(text::Writer& raw, FieldSink& sink, CsvRecord& record);

  // Hands put(const PlainLine&) each record that is a plain line, one after
  // another, while they come: whole in the buffer, no quote, no CR but in a
  // CRLF, neither a comment nor blank, and no stop_after limit. A line put
  // returns true for is taken; at the first false, or the first record that
  // is not such a line, it stops, and next reads that record as any other.
  template <typename Put>
  void take_plain_lines(Put&& put);

  // From now on the input counts as ended once this many bytes are read.
  void stop_after(std::uint64_t bytes) { limit_ = bytes; }
  // Whether the stop_after limit cut the input short.
  bool stopped() const { return stopped_; }
  // Why the input ended early, when it did.
  const std::optional<text::IoError>& error() const { return error_; }

 private:
  // Input is taken from in_ in blocks of what it has ready, at most this
  // many bytes.
  static constexpr std::size_t buffer_size = 1 << 16;

  // What the reader knows of the field it is in.
  struct FieldState {
    bool cut = false;
    bool quoted = false;  // inside quotes
    std::uint64_t quote_line = 0;
  };
  // Takes the next field up to its end (not the separator or line end), and
  // gives its value, which lasts until the buffer is next refilled.
  std::string_view take_field(FieldState& state);
  // Writes the bytes taken since pending_ to target_.
  void flush_pending();
  bool refill();
  // The next byte, or eof at the end of the input or the limit.
  int peek() {
    if (read_ < limit_ && pos_ < end_) return static_cast<unsigned char>(buffer_[pos_]);
    return peek_further();
  }
  int get() {
    const int c = peek();
    if (c != eof) {
      ++pos_;
      ++read_;
    }
    return c;
  }
  int peek_further();
  void set_separator(char separator);
  // How many of the bytes ready in the buffer, from the next, are none of
  // ends, within the stop_after limit.
  using ByteSet = std::array<bool, 256>;
  std::size_t run_length(const ByteSet& ends) const;
  void take_bom(text::Writer& raw);
  void take_line_end(int first, CsvRecord& record);

  text::Input& in_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;  // next byte of buffer_ to take
  std::size_t end_ = 0;  // bytes of buffer_ in use
  char separator_ = ',';
  ByteSet field_ends_{};   // the separator, CR and LF
  ByteSet quoted_ends_{};  // a quote, CR and LF
  std::uint64_t line_ = 1;
  std::uint64_t read_ = 0;
  std::uint64_t limit_ = UINT64_MAX;
  bool stopped_ = false;
  bool started_ = false;
  bool line_bound_ = false;  // the record is a "#" line
  std::string field_;
  text::Writer* target_ = nullptr;  // where the current field's bytes go
  std::size_t pending_ = 0;   // the first of them not yet written
  std::optional<text::IoError> error_;
};

// Put in where it is called: it is the every-row work of a long list, and
// what it works on is held in locals, which the bytes put writes cannot
// change.
template <typename Put>
void CsvReader::take_plain_lines(Put&& put) {
  if (!started_ || limit_ != UINT64_MAX) return;
  const char* const buffer = buffer_.data();
  const std::size_t end = end_;
  const char separator = separator_;
  std::size_t pos = pos_;
  std::uint64_t number = line_;
  PlainLine line;
  while (pos != end) {
    const std::string_view ready(buffer + pos, end - pos);
    if (ready.front() == '#' || ready.front() == '\r' || ready.front() == '\n') break;
    if (!scan_plain_line(ready, separator, line.scan)) break;
    line.text = std::string_view(ready.data(), line.scan.length);
    line.line_end = std::string_view(ready.data() + line.scan.length, line.scan.end_length);
    line.number = number;
    if (!put(static_cast<const PlainLine&>(line))) break;
    pos += line.scan.length + line.scan.end_length;
    ++number;
  }
  read_ += pos - pos_;
  pos_ = pos;
  line_ = number;
}

}  // namespace zelvo::lists
