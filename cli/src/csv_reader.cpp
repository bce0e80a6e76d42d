#include "csv_reader.hpp"

namespace zelvo::cli {
namespace {

constexpr int eof = std::char_traits<char>::eof();

void put(std::streambuf& raw, int c) { raw.sputc(static_cast<char>(c)); }

}  // namespace

int CsvReader::peek() {
  if (!pending_.empty()) return static_cast<unsigned char>(pending_.front());
  if (read_ >= limit_) {
    if (in_.sgetc() != eof) stopped_ = true;
    return eof;
  }
  return in_.sgetc();
}

int CsvReader::get() {
  const int c = peek();
  if (c == eof) return eof;
  if (!pending_.empty()) {
    pending_.erase(0, 1);
  } else {
    in_.sbumpc();
    ++read_;
  }
  return c;
}

void CsvReader::take_bom(std::streambuf& raw) {
  static constexpr char bom[] = "\xEF\xBB\xBF";
  for (const char b : std::string_view(bom, 3)) {
    const int c = in_.sgetc();
    if (c == eof || static_cast<char>(c) != b) return;  // what was read stays pending
    in_.sbumpc();
    ++read_;
    pending_.push_back(b);
  }
  for (const char b : pending_) put(raw, static_cast<unsigned char>(b));
  pending_.clear();
}

std::string CsvReader::take_line_end(int first) {
  std::string end(1, static_cast<char>(first));
  if (first == '\r' && peek() == '\n') end += static_cast<char>(get());
  ++line_;
  return end;
}

bool CsvReader::next(std::streambuf& raw, const FieldSink& on_field, CsvRecord& record) {
  if (!started_) {
    started_ = true;
    take_bom(raw);
  }
  record = CsvRecord{};
  record.line = line_;
  int c = peek();
  if (c == eof) return false;

  if (c == '\r' || c == '\n') {
    record.kind = CsvRecord::Kind::blank;
    record.line_end = take_line_end(get());
    return true;
  }
  if (c == '#') {
    record.kind = CsvRecord::Kind::comment;
    while ((c = get()) != eof) {
      if (c == '\r' || c == '\n') {
        record.line_end = take_line_end(c);
        break;
      }
      put(raw, c);
    }
    return true;
  }

  std::size_t index = 0;
  bool started = false;  // the field has a character (a quote counts)
  bool quoted = false;   // inside quotes
  bool cut = false;
  field_.clear();
  const auto add = [&](int ch) {
    if (field_.size() < field_limit) {
      field_.push_back(static_cast<char>(ch));
    } else {
      cut = true;
    }
  };
  const auto finish_field = [&] {
    on_field(CsvField{index, field_, cut});
    ++index;
    field_.clear();
    started = false;
    cut = false;
  };

  while (true) {
    c = get();
    if (c == eof) {
      record.open_quote = quoted;
      break;
    }
    if (quoted) {
      put(raw, c);
      if (c == '"') {
        if (peek() == '"') {
          put(raw, get());
          add('"');
        } else {
          quoted = false;
        }
        continue;
      }
      // A line break inside quotes belongs to the field but still counts.
      if (c == '\n' || (c == '\r' && peek() != '\n')) ++line_;
      add(c);
      continue;
    }
    if (c == ',') {
      put(raw, c);
      finish_field();
      continue;
    }
    if (c == '\r' || c == '\n') {
      record.line_end = take_line_end(c);
      break;
    }
    put(raw, c);
    if (c == '"' && !started) {
      quoted = true;
      started = true;
      continue;
    }
    started = true;
    add(c);  // a stray quote inside an unquoted field is kept as it is
  }
  finish_field();
  record.field_count = index;
  return true;
}

}  // namespace zelvo::cli
