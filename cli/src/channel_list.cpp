#include "channel_list.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "list_shape.hpp"
#include "messages.hpp"
#include "text_encoding.hpp"
#include "zelvo/encode.hpp"

namespace zelvo::cli {

namespace {

void put(Writer& raw, int c) { raw << static_cast<char>(c); }

// The eight units of a code, all ASCII, as bytes at to; where they end.
// Four units are taken at a time as one word, where it holds them in text
// order, first unit lowest.
char* ascii_bytes(const FixedCode& code, char* to) {
  if constexpr (std::endian::native != std::endian::little) {
    return std::transform(code.units.begin(), code.units.end(), to,
                          [](char16_t unit) { return static_cast<char>(unit); });
  }
  for (std::size_t i = 0; i < code.units.size(); i += 4) {
    std::uint64_t units = 0;
    std::memcpy(&units, code.units.data() + i, sizeof units);
    // The low byte of each unit, moved next to the one before.
    units = (units & 0x000000FF000000FFU) | (units >> 8 & 0x0000FF000000FF00U);
    const auto bytes = static_cast<std::uint32_t>((units & 0xFFFFU) | (units >> 16 & 0xFFFF0000U));
    std::memcpy(to + i, &bytes, sizeof bytes);
  }
  return to + code.units.size();
}

}  // namespace

void CsvReader::flush_pending() {
  if (target_ != nullptr && pos_ > pending_) target_->put(std::string_view(buffer_.data() + pending_, pos_ - pending_));
  pending_ = pos_;
}

bool CsvReader::refill() {
  flush_pending();
  if (pos_ > 0) {  // what is still to be read moves to the front
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
              buffer_.begin());
    end_ -= pos_;
    pos_ = 0;
    pending_ = 0;
  }
  const std::size_t room = buffer_.size() - end_;
  if (room == 0) return false;
  // What the input has ready: a pipe fed line by line is not held up for a
  // full block.
  if (error_) return false;
  const std::variant<std::size_t, IoError> got = in_.read(std::span(buffer_).subspan(end_));
  if (const auto* error = std::get_if<IoError>(&got)) {
    error_ = *error;
    return false;
  }
  const std::size_t count = std::get<std::size_t>(got);
  end_ += count;
  return count > 0;
}

int CsvReader::peek_further() {
  if (read_ >= limit_) {
    if (pos_ < end_ || refill()) stopped_ = true;
    return eof;
  }
  if (pos_ == end_ && !refill()) return eof;
  return static_cast<unsigned char>(buffer_[pos_]);
}

bool CsvReader::next_plain_line(PlainLine& line) {
  if (!started_ || limit_ != UINT64_MAX || pos_ == end_) return false;
  const std::string_view ready(buffer_.data() + pos_, end_ - pos_);
  if (ready.front() == '#' || ready.front() == '\r' || ready.front() == '\n') return false;
  if (!scan_plain_line(ready, separator_, line.scan)) return false;
  line.text = std::string_view(ready.data(), line.scan.length);
  line.line_end = std::string_view(ready.data() + line.scan.length, line.scan.end_length);
  line.number = line_++;
  const std::size_t taken = line.scan.length + line.scan.end_length;
  pos_ += taken;
  read_ += taken;
  return true;
}

void CsvReader::set_separator(char separator) {
  separator_ = separator;
  field_ends_ = {};
  for (const char c : {separator, '\r', '\n'}) field_ends_[static_cast<unsigned char>(c)] = true;
  quoted_ends_ = {};
  for (const char c : {'"', '\r', '\n'}) quoted_ends_[static_cast<unsigned char>(c)] = true;
  line_ends_ = {};
  for (const char c : {'\r', '\n'}) line_ends_[static_cast<unsigned char>(c)] = true;
}

std::size_t CsvReader::run_length(const ByteSet& ends) const {
  std::size_t last = end_;
  if (limit_ - read_ < end_ - pos_) last = pos_ + static_cast<std::size_t>(limit_ - read_);
  const auto* const first = reinterpret_cast<const unsigned char*>(buffer_.data());
  const unsigned char* p = first + pos_;
  const unsigned char* const stop = first + last;
  while (p < stop && !ends[*p]) ++p;
  return static_cast<std::size_t>(p - first) - pos_;
}

void CsvReader::take_bom(Writer& raw) {
  static constexpr std::string_view bom = "\xEF\xBB\xBF";
  for (std::size_t i = 0; i < bom.size(); ++i) {
    while (end_ - pos_ <= i) {
      if (!refill()) return;  // what was read stays to be read as text
    }
    if (buffer_[pos_ + i] != bom[i]) return;
  }
  raw.put(bom);
  pos_ += bom.size();
  read_ += bom.size();
}

void CsvReader::take_line_end(int first, CsvRecord& record) {
  record.line_end.assign(1, static_cast<char>(first));
  if (first == '\r' && peek() == '\n') record.line_end += static_cast<char>(get());
  ++line_;
}

std::string_view CsvReader::take_field(FieldState& state) {
  field_.clear();
  state.cut = false;
  const int first = peek();
  if (first != '"' && first != eof) {
    // Unquoted, and whole in the buffer: the field as it stands there.
    const std::size_t length = run_length(field_ends_);
    if (pos_ + length < end_ && length < limit_ - read_) {
      const char* const from = buffer_.data() + pos_;
      state.cut = length > field_limit;
      pos_ += length;
      read_ += length;
      return {from, std::min(length, field_limit)};
    }
  }
  const auto add = [&](int ch) {
    if (field_.size() < field_limit) {
      field_.push_back(static_cast<char>(ch));
    } else {
      state.cut = true;
    }
  };
  // The ordinary bytes that follow, as far as the field has room.
  const auto add_run = [&](std::size_t run) {
    const std::size_t kept = std::min(run, field_limit - std::min(field_.size(), field_limit));
    field_.append(buffer_.data() + pos_, kept);
    if (kept < run) state.cut = true;
    pos_ += run;
    read_ += run;
  };
  bool started = false;  // the field has a character (a quote counts)
  int c = eof;
  while ((c = get()) != eof) {
    if (state.quoted) {
      if (c == '"') {
        if (peek() == '"') {
          add(get());
        } else {
          state.quoted = false;
        }
        continue;
      }
      // A line break inside quotes belongs to the field but still counts.
      if (c == '\n' || (c == '\r' && peek() != '\n')) ++line_;
      add(c);
      add_run(run_length(quoted_ends_));
      continue;
    }
    if (c == separator_ || c == '\r' || c == '\n') {  // left for the record to take
      --pos_;
      --read_;
      break;
    }
    if (c == '"' && !started) {
      state.quoted = true;
      state.quote_line = line_;
      started = true;
      continue;
    }
    started = true;
    add(c);  // a stray quote inside an unquoted field is kept as it is
    add_run(run_length(field_ends_));
  }
  return field_;
}

bool CsvReader::next(Writer& raw, FieldSink& sink, CsvRecord& record) {
  if (!started_) {
    started_ = true;
    take_bom(raw);
  }
  record.kind = CsvRecord::Kind::fields;
  record.line = line_;
  record.field_count = 0;
  record.line_end.clear();
  record.open_quote = false;
  record.quote_line = 0;
  int c = peek();
  if (c == eof) return false;

  if (c == '\r' || c == '\n') {
    record.kind = CsvRecord::Kind::blank;
    take_line_end(get(), record);
    return true;
  }
  if (c == '#') {
    record.kind = CsvRecord::Kind::comment;
    while ((c = get()) != eof) {
      if (c == '\r' || c == '\n') {
        take_line_end(c, record);
        break;
      }
      put(raw, c);
      const std::size_t length = run_length(line_ends_);
      raw.put(std::string_view(buffer_.data() + pos_, length));
      pos_ += length;
      read_ += length;
    }
    return true;
  }

  // The record's bytes are written from the buffer in spans, each to the
  // writer of its field, rather than byte by byte.
  std::size_t index = 0;
  target_ = &sink.begin_field(0);
  pending_ = pos_;
  FieldState state;
  while (true) {
    const std::string_view value = take_field(state);
    sink.end_field(CsvField{index, value, state.cut});
    ++index;
    c = peek();
    if (c == separator_) {
      // What the sink writes for the next field follows this one's bytes.
      if (index >= sink.writes_from) flush_pending();
      Writer* const next_target = &sink.begin_field(index);
      if (next_target != target_) {
        flush_pending();
        target_ = next_target;
      }
      get();
      continue;
    }
    flush_pending();
    target_ = nullptr;
    if (c == eof) {
      record.open_quote = state.quoted;
      record.quote_line = state.quote_line;
    } else {
      take_line_end(get(), record);
    }
    break;
  }
  record.field_count = index;
  return true;
}

namespace {

// The header must end within this many bytes, comment lines before it
// included: they are held back until the header is known to be usable.
constexpr std::uint64_t header_search_bytes = 1 << 20;

// The separators a header may use, in the order they are tried.
constexpr std::array<char, 3> separators = {',', ';', '\t'};

struct Header {
  ListShape shape;
  char separator = ',';
  std::size_t cells = 0;
};

// Writes one row after another: cells as they came, the two codes under
// their columns. When the header has no code columns they are put in after
// the header's last cell, before any cells a longer row has beyond it;
// when it has them, their cells are held from the first code column on and
// written back with the new codes in place of the old.
class RowWriter final : public FieldSink {
 public:
  RowWriter(const Header& header, Writer& out, Writer& err)
      : header_(header),
        out_(out),
        err_(err),
        hold_writer_(hold_, 0),
        cells_(header.shape.column_count),
        texts_(header.shape.column_count) {
    const auto& codes = header.shape.codes;
    writes_from = codes ? std::min((*codes)[0], (*codes)[1]) : header.cells;
  }

  Writer& begin_field(std::size_t index) override {
    count_ = index + 1;
    if (const auto& codes = header_.shape.codes) {
      if (index < std::min((*codes)[0], (*codes)[1])) return out_;
      spans_.push_back({index, hold_.text.size()});
      return hold_writer_;
    }
    if (index == header_.cells) put_codes();
    return out_;
  }

  void end_field(const CsvField& field) override {
    for (std::size_t k = 0; k < header_.shape.column_count; ++k) {
      if (field.index != header_.shape.columns[k]) continue;
      texts_[k].assign(field.value);
      cells_[k] = RowCell{true, field.cut, texts_[k]};
    }
  }

  // A row that is a plain line (CsvReader::next_plain_line) of a list that
  // gets new code columns, in one go: the same as field by field, without
  // the bookkeeping per field. Returns whether both entries gave codes.
  bool put_plain(const PlainLine& plain) {
    if (put_coded(plain)) return true;
    const std::string_view line = plain.text;
    std::size_t insert_at = std::string_view::npos;  // where a long row's codes go
    std::size_t start = 0;
    std::size_t index = 0;
    while (true) {
      const std::size_t stop = std::min(line.find(header_.separator, start), line.size());
      for (std::size_t k = 0; k < header_.shape.column_count; ++k) {
        if (index != header_.shape.columns[k]) continue;
        const std::size_t length = stop - start;
        cells_[k] = RowCell{true, length > CsvReader::field_limit,
                            line.substr(start, std::min(length, CsvReader::field_limit))};
      }
      ++index;
      if (stop == line.size()) break;
      if (index == header_.cells) insert_at = stop;
      start = stop + 1;
    }
    count_ = index;
    if (insert_at == std::string_view::npos) {
      out_ << line;
      for (std::size_t i = index; i < header_.cells; ++i) out_ << header_.separator;
      put_codes();
    } else {
      out_ << line.substr(0, insert_at);
      put_codes();
      out_ << line.substr(insert_at);
    }
    out_ << plain.line_end;
    return report(plain.number);
  }

  // Ends the row; returns whether both entries gave codes.
  bool finish(const CsvRecord& record) {
    if (const auto& codes = header_.shape.codes) {
      put_held(*codes);
    } else if (!coded_) {
      // Empty cells fill a short row, so that the codes stand under their names.
      for (std::size_t i = record.field_count; i < header_.cells; ++i) out_ << header_.separator;
      put_codes();
    }
    out_ << record.line_end;
    if (record.open_quote) row_.problems.push_back(open_quote_message(record.quote_line));
    return report(record.line);
  }

 private:
  // A plain line of a kHz list whose two entries are plain numbers that
  // give codes, the row as it will be written: made in the output's own
  // buffer, nothing else to hold or report. False, and nothing written, for
  // any other line.
  bool put_coded(const PlainLine& plain) {
    if (header_.shape.kind != ListShape::Kind::khz || plain.text.size() > CsvReader::field_limit) return false;
    const LineScan& scan = plain.scan;
    const std::string_view line = plain.text;
    std::string_view entries[2];
    const Kind kinds[] = {Kind::receive, Kind::transmit};
    std::array<FixedCode, 2> codes;
    for (std::size_t k = 0; k < 2; ++k) {
      if (!scan.field(line, header_.shape.columns[k], entries[k])) return false;
      const std::optional<Encoded> encoding = encode(entries[k], kinds[k]);
      if (!encoding || encoding->refusal) return false;
      codes[k] = encoding->code;
    }
    // The codes go after the header's last cell: at the end of a row no
    // longer, with empty cells to reach it, or before the cells beyond it.
    const std::size_t fields = scan.separators + 1;
    std::size_t insert_at = line.size();
    if (fields > header_.cells) {
      if (header_.cells > LineScan::kept) return false;
      insert_at = scan.at[header_.cells - 1];
    }
    const std::size_t fill = fields < header_.cells ? header_.cells - fields : 0;
    const std::size_t size = line.size() + fill + 2 * (1 + 8) + plain.line_end.size();
    char* const start = out_.room(size);
    if (start == nullptr) return false;
    char* at = std::copy_n(line.data(), insert_at, start);
    at = std::fill_n(at, fill, header_.separator);
    for (const FixedCode& code : codes) {
      *at++ = header_.separator;
      at = ascii_bytes(code, at);
    }
    at = std::copy_n(line.data() + insert_at, line.size() - insert_at, at);
    std::copy_n(plain.line_end.data(), plain.line_end.size(), at);
    out_.used(size);
    return true;
  }

  struct Span {
    std::size_t index;  // column
    std::size_t begin;  // its bytes in hold_, the separator before it first, up to the next span's
  };

  // Tells what was wrong with the row that starts on line, and makes ready
  // for the next; returns whether nothing was.
  bool report(std::uint64_t line) {
    for (const std::string& problem : row_.problems) err_.put(line_prefix(line) + problem + '\n');
    const bool clean = row_.problems.empty();
    for (RowCell& cell : cells_) cell.present = cell.cut = false;
    hold_.text.clear();
    spans_.clear();
    coded_ = false;
    return clean;
  }

  void make_codes() {
    if (!coded_) code_row(header_.shape, cells_, count_, row_);
    coded_ = true;
  }

  void put_codes() {
    make_codes();
    // In one write: a separator and a code (at most 8 bytes), twice.
    std::array<char, 2 * (1 + 8)> tail{};
    std::size_t size = 0;
    for (const CodeText* code : {&row_.rx_code, &row_.tx_code}) {
      tail[size++] = header_.separator;
      std::copy_n(code->bytes.begin(), code->size, tail.begin() + static_cast<std::ptrdiff_t>(size));
      size += code->size;
    }
    out_.put(std::string_view(tail.data(), size));
  }

  void put_held(const std::array<std::size_t, 2>& codes) {
    make_codes();
    const auto code_at = [&](std::size_t index) -> const CodeText* {
      if (index == codes[0]) return &row_.rx_code;
      if (index == codes[1]) return &row_.tx_code;
      return nullptr;
    };
    const auto put_code = [&](std::size_t index, const CodeText& code) {
      if (index > 0) out_ << header_.separator;
      out_ << code.text();
    };
    for (std::size_t k = 0; k < spans_.size(); ++k) {
      const Span& span = spans_[k];
      if (const CodeText* code = code_at(span.index)) {
        put_code(span.index, *code);
      } else {
        const std::size_t end = k + 1 < spans_.size() ? spans_[k + 1].begin : hold_.text.size();
        out_.put(std::string_view(hold_.text).substr(span.begin, end - span.begin));
      }
    }
    // A row that stops before a code column is filled out to it.
    const std::size_t last = std::max(codes[0], codes[1]);
    for (std::size_t i = count_; i <= last; ++i) {
      if (const CodeText* code = code_at(i)) {
        put_code(i, *code);
      } else {
        out_ << header_.separator;
      }
    }
  }

  const Header& header_;
  Writer& out_;
  Writer& err_;
  TextOutput hold_;
  Writer hold_writer_;
  std::vector<Span> spans_;
  std::vector<RowCell> cells_;
  std::vector<std::string> texts_;  // what cells_ read when the row went field by field
  std::size_t count_ = 0;           // cells of the row so far
  RowCodes row_;
  bool coded_ = false;
};

// Reads the comment lines before the header into held, and the header
// record, whose fields go to scan. False when there is no header.
bool read_head(CsvReader& reader, TextOutput& held, HeaderScan& scan, CsvRecord& record) {
  Writer head(held, 0);
  CopyingSink sink(head, [&](const CsvField& field) { scan.add(field); });
  while (reader.next(head, sink, record)) {
    if (record.kind == CsvRecord::Kind::fields) return true;
    head << record.line_end;
  }
  return false;
}

int code_utf8_list(Input& in, std::string_view source, Writer& out, Writer& err, bool plain_lines) {
  // Each separator is tried on the header as that separator splits the
  // lines, since a quoted cell may hold a line break only when its quote
  // opens the cell; the first that gives a shape is the list's.
  ReplayInput replay(in);
  std::optional<CsvReader> reader;
  TextOutput held;
  CsvRecord record;
  std::optional<Header> header;
  std::string why;
  std::size_t most = 0;
  for (const char separator : separators) {
    replay.rewind();
    reader.emplace(replay, separator);
    reader->stop_after(header_search_bytes);
    held.text.clear();
    HeaderScan scan;
    const bool found = read_head(*reader, held, scan, record);
    if (reader->error()) {
      err.put(read_fault_message(source, *reader->error()));
      return exit_usage;
    }
    // Comment lines are the same by any separator: a header too far or
    // missing by the first is so by all. A later one that reads on to the
    // limit or the end inside quotes is not the list's.
    if (separator == separators.front() && reader->stopped()) {
      err.put(usage_error(text::header_too_far));
      return exit_usage;
    }
    if (separator == separators.front() && !found) {
      err.put(usage_error(text::no_header));
      return exit_usage;
    }
    if (reader->stopped() || !found) continue;
    std::variant<ListShape, std::string> result = scan.result(std::string_view(&separator, 1));
    if (const auto* shape = std::get_if<ListShape>(&result)) {
      header = Header{*shape, separator, scan.cell_count()};
      break;
    }
    if (why.empty() || scan.cell_count() > most) {
      most = scan.cell_count();
      why = line_prefix(record.line) + std::get<std::string>(std::move(result));
    }
  }
  if (!header) {
    err.put(usage_error(why));
    return exit_usage;
  }
  replay.keep_no_more();
  reader->stop_after(UINT64_MAX);

  out << held.text;
  if (!header->shape.codes) out << header->separator << code_columns[0] << header->separator << code_columns[1];
  out << record.line_end;

  int status = exit_ok;
  RowWriter rows(*header, out, err);
  const bool plain = plain_lines && !header->shape.codes;
  PlainLine line;
  while (!out.failed()) {
    if (plain && reader->next_plain_line(line)) {
      if (!rows.put_plain(line)) status = exit_refused;
      continue;
    }
    if (!reader->next(out, rows, record)) break;
    if (record.kind != CsvRecord::Kind::fields) {
      out << record.line_end;
      continue;
    }
    if (!rows.finish(record)) status = exit_refused;
  }
  if (reader->error()) {
    err.put(read_fault_message(source, *reader->error()));
    return exit_usage;
  }
  return status;
}

}  // namespace

int code_channel_list(Input& in, std::string_view source, Writer& out, Writer& err, bool plain_lines) {
  // A list saved as UTF-16 is read and written back as UTF-16, with its
  // byte-order mark; the rest of the work is the same.
  MarkedInput marked(in);
  const std::optional<Utf16Order> order = marked.utf16_order();
  if (!order) return code_utf8_list(marked, source, out, err, plain_lines);
  Utf16Input wide_in(marked, *order);
  Utf16Output wide_out(out, *order);
  Writer list_out(wide_out);
  const int status = code_utf8_list(wide_in, source, list_out, err, plain_lines);
  list_out.flush();
  wide_out.finish();
  return status;
}

}  // namespace zelvo::cli
