#include "zelvo/lists/csv_reader.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zelvo::lists {

using text::IoError;
using text::Writer;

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

void CsvReader::set_separator(char separator) {
  separator_ = separator;
  field_ends_ = {};
  for (const char c : {separator, '\r', '\n'}) field_ends_[static_cast<unsigned char>(c)] = true;
  quoted_ends_ = {};
  for (const char c : {'"', '\r', '\n'}) quoted_ends_[static_cast<unsigned char>(c)] = true;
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
      if (line_bound_ && (c == '\r' || c == '\n')) {  // the quote ends with the line
        state.quoted = false;
        --pos_;
        --read_;
        break;
      }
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
  // A line a person may have written as a note: a quote in it never takes
  // in the lines after it.
  line_bound_ = c == '#';
  if (line_bound_) record.kind = CsvRecord::Kind::comment;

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

}  // namespace zelvo::lists
