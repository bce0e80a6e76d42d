#include "csv_reader.hpp"

#include <algorithm>
#include <cstddef>

namespace zelvo::cli {
namespace {

constexpr int eof = std::char_traits<char>::eof();

void put(Writer& raw, int c) { raw << static_cast<char>(c); }

}  // namespace

bool CsvReader::refill() {
  if (pos_ > 0) {  // what is still to be read moves to the front
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
              buffer_.begin());
    end_ -= pos_;
    pos_ = 0;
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

int CsvReader::peek() {
  if (read_ >= limit_) {
    if (pos_ < end_ || refill()) stopped_ = true;
    return eof;
  }
  if (pos_ == end_ && !refill()) return eof;
  return static_cast<unsigned char>(buffer_[pos_]);
}

int CsvReader::get() {
  const int c = peek();
  if (c == eof) return eof;
  ++pos_;
  ++read_;
  return c;
}

std::size_t CsvReader::run_length(char a, char b, char c) const {
  std::size_t last = end_;
  if (limit_ - read_ < end_ - pos_) last = pos_ + static_cast<std::size_t>(limit_ - read_);
  std::size_t i = pos_;
  while (i < last && buffer_[i] != a && buffer_[i] != b && buffer_[i] != c) ++i;
  return i - pos_;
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
      const std::size_t length = run_length('\r', '\n', '\n');
      raw.put(std::string_view(buffer_.data() + pos_, length));
      pos_ += length;
      read_ += length;
    }
    return true;
  }

  std::size_t index = 0;
  bool started = false;  // the field has a character (a quote counts)
  bool quoted = false;   // inside quotes
  bool cut = false;
  std::uint64_t quote_line = 0;
  field_.clear();
  Writer* out = &sink.begin_field(0);
  const auto add = [&](int ch) {
    if (field_.size() < field_limit) {
      field_.push_back(static_cast<char>(ch));
    } else {
      cut = true;
    }
  };
  // The ordinary bytes that follow, taken in one go: out, and to the field
  // as far as it has room.
  const auto add_run = [&](std::size_t length) {
    const char* const run = buffer_.data() + pos_;
    out->put(std::string_view(run, length));
    const std::size_t kept = std::min(length, field_limit - std::min(field_.size(), field_limit));
    field_.append(run, kept);
    if (kept < length) cut = true;
    pos_ += length;
    read_ += length;
  };
  const auto finish_field = [&] {
    sink.end_field(CsvField{index, field_, cut});
    ++index;
    field_.clear();
    started = false;
    cut = false;
  };

  while (true) {
    c = get();
    if (c == eof) {
      record.open_quote = quoted;
      record.quote_line = quote_line;
      break;
    }
    if (quoted) {
      put(*out, c);
      if (c == '"') {
        if (peek() == '"') {
          put(*out, get());
          add('"');
        } else {
          quoted = false;
        }
        continue;
      }
      // A line break inside quotes belongs to the field but still counts.
      if (c == '\n' || (c == '\r' && peek() != '\n')) ++line_;
      add(c);
      add_run(run_length('"', '\r', '\n'));
      continue;
    }
    if (c == separator_) {
      finish_field();
      out = &sink.begin_field(index);
      put(*out, c);
      continue;
    }
    if (c == '\r' || c == '\n') {
      take_line_end(c, record);
      break;
    }
    put(*out, c);
    if (c == '"' && !started) {
      quoted = true;
      quote_line = line_;
      started = true;
      continue;
    }
    started = true;
    add(c);  // a stray quote inside an unquoted field is kept as it is
    add_run(run_length(separator_, '\r', '\n'));
  }
  finish_field();
  record.field_count = index;
  return true;
}

}  // namespace zelvo::cli
