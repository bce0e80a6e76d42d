#include "zelvo/lists/channel_list.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "held_bytes.hpp"
#include "zelvo/lists/row_placement.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/fixed_code.hpp"
#include "zelvo/lists/csv_reader.hpp"
#include "zelvo/lists/header_scan.hpp"
#include "zelvo/lists/list_shape.hpp"
#include "zelvo/text/text_encoding.hpp"

namespace zelvo::lists {

using text::Input;
using text::MarkedInput;
using text::ReplayInput;
using text::TextOutput;
using text::Utf16Input;
using text::Utf16Order;
using text::Utf16Output;
using text::Writer;

namespace {

// The header must end within this many bytes, comment lines before it
// included: they are held back until the header is known to be usable.
constexpr std::uint64_t header_search_bytes = 1 << 20;

// The separators a header may use, in the order they are tried.
constexpr std::array<char, 3> separators = {',', ';', '\t'};

struct Header {
  ListShape shape;
  char separator = ',';
  CodeColumns code_columns;
};

// A row's bytes from its first code column on are held in memory up to
// this many. Past it, an old code cell's bytes are dropped, the other
// cells' are held in scratch, and once the row's frequency cells are read
// the held bytes are written with the new codes and the rest of the row
// streams through: a huge cell costs no more memory than this, wherever
// it stands.
constexpr std::size_t hold_limit = std::size_t{4} << 20;

// Writes one row after another: cells as they came, the two codes where
// place_codes puts them. New code columns are written as the row passes
// them; old ones are held from the first code column on and written back
// with the new codes in place of theirs, since the codes may depend on
// frequency cells after them, and a row the list ends inside quotes, or a
// note, is written as it came.
class RowWriter final : public FieldSink {
 public:
  // reading: the record the reader fills in, whose kind is known from
  // its first field on.
  RowWriter(const Header& header, Writer& out, ListSink& sink, const CsvRecord& reading, text::Scratch& scratch)
      : header_(header),
        out_(out),
        sink_(sink),
        reading_(reading),
        needs_(sink.needs()),
        held_(scratch, hold_limit),
        hold_output_(*this),
        hold_writer_(hold_output_, 0),
        cells_{},
        texts_{} {
    const CodePlacement placement = place_codes(header.code_columns, 0);
    writes_from = std::min(placement.columns[0], placement.columns[1]);
  }

  Writer& begin_field(std::size_t index) override {
    count_ = index + 1;
    const CodePlacement placement = place_codes(header_.code_columns, count_);
    if (index < writes_from) return out_;
    if (placement.replaces) {
      if (!streaming_) [[likely]] {
        spans_.push_back({index, held_.size()});
      } else if (const std::optional<FixedCode>* code = code_at(placement, index)) {
        put_code(index, *code);
      }
      return hold_writer_;
    }
    if (index == placement.columns[0]) put_codes();
    return out_;
  }

  void end_field(const CsvField& field) override {
    if (needs_.cells) {
      if (field.index >= cells_read_.size()) {
        cells_read_.resize(field.index + 1);
        cuts_read_.resize(field.index + 1);
      }
      cells_read_[field.index].assign(field.value);
      cuts_read_[field.index] = field.cut ? 1 : 0;
    }
    if (field.index == header_.shape.channel) channel_.assign(field.value);
    for (std::size_t k = 0; k < role_count; ++k) {
      if (field.index != header_.shape.columns[k]) continue;
      texts_[k].assign(field.value);
      cells_[k] = RowCell{true, field.cut, texts_[k]};
    }
  }

  // A row that is a plain line (CsvReader::take_plain_lines) of a kHz list
  // that gets new code columns, and whose two entries are plain numbers:
  // the row as it will be written, made in the output's own buffer, and
  // what was wrong with it handed on, each entry coded once. False, and
  // nothing written, for any other line, which then goes field by field;
  // else clean says whether both entries gave codes.
  bool put_coded(const PlainLine& plain, bool& clean) {
    const ListShape& shape = header_.shape;
    if (!fast_ || plain.text.size() > CsvReader::field_limit) return false;
    const LineScan& scan = plain.scan;
    const std::string_view line = plain.text;
    const Kind kinds[] = {Kind::receive, Kind::transmit};
    std::array<FixedCode, 2> codes;
    bool refusals = false;
    std::string_view channel;
    for (std::size_t k = 0; k < 2; ++k) {
      std::string_view entry;
      if (!scan.field(line, entry_at_[k], entry)) return false;
      // Coded once, refused or not: a refusal's message is made from what
      // encode gave.
      const std::optional<Encoded> encoded = encode(entry, kinds[k]);
      if (!encoded) return false;
      codes[k] = encoded->code;
      if (!encoded->refusal) [[likely]]
        continue;
      // A decimal comma is read as the field path reads it.
      if (entry.find(',') != std::string_view::npos) return false;
      if (!refusals) {
        row_.problems.clear();
        // Looked for only in a refused row: the cell that names its channel.
        const std::optional<std::size_t>& at = shape.channel;
        if (at && *at <= scan.separators && !scan.field(line, *at, channel)) return false;
      }
      refusals = true;
      add_khz_refusal(entry, std::string(entry), shape.names[k], kinds[k], *encoded->refusal, row_);
    }
    const std::size_t fields = scan.separators + 1;
    const CodePlacement placement = place_codes(header_.code_columns, fields);
    std::size_t insert_at = line.size();
    if (fields > placement.columns[0]) {
      if (placement.columns[0] > LineScan::kept) return false;
      insert_at = scan.at[placement.columns[0] - 1];
    }
    const std::size_t size = line.size() + placement.fill + 2 * (1 + FixedCode::length) + plain.line_end.size();
    char* const start = out_.room(size);
    if (start == nullptr) return false;
    char* at = start + insert_at;
    if (insert_at >= 16 && insert_at <= 32) {
      // A short row's cells in two moves of 16 bytes, which overlap, in
      // place of a call.
      std::memcpy(start, line.data(), 16);
      std::memcpy(at - 16, line.data() + insert_at - 16, 16);
    } else {
      std::copy_n(line.data(), insert_at, start);
    }
    at = std::fill_n(at, placement.fill, header_.separator);
    for (const FixedCode& code : codes) {
      *at++ = header_.separator;
      std::memcpy(at, code.bytes().data(), FixedCode::length);
      at += FixedCode::length;
    }
    // The rest of the line and its line end, which follows it: mostly the
    // line end alone, LF or CRLF (a plain line always has one), put byte by
    // byte.
    const char* const rest = line.data() + insert_at;
    const std::size_t rest_size = line.size() - insert_at + plain.line_end.size();
    if (rest_size <= 2) {
      at[0] = rest[0];
      at[rest_size - 1] = rest[rest_size - 1];
    } else {
      std::copy_n(rest, rest_size, at);
    }
    out_.used(size);
    clean = !refusals;
    if (refusals || needs_.every_record) [[unlikely]]
      report_plain(plain.number, channel, codes[0], codes[1], fields, refusals);
    return true;
  }

  // Why the row's held bytes could not be kept, once they could not.
  const std::optional<text::IoError>& hold_fault() const { return held_.fault(); }

  // Ends the row; returns whether both entries gave codes.
  bool finish(const CsvRecord& record) {
    // A "#" line too short to be a row is a note, and a record the list
    // ends inside quotes is not known to be whole: each is written as it
    // came (a long row may have had its codes put in already before the
    // cells past the header's), the second with the one message that
    // says where its quote opened.
    const bool note = is_note(header_.shape, record);
    ListRecord done;
    done.line = record.line;
    if (needs_.cells) {
      done.cells = std::span(cells_read_).first(std::min(record.field_count, cells_read_.size()));
      done.cut = std::span(cuts_read_).first(done.cells.size());
    }
    if (note || record.open_quote) {
      // Neither a row cut over to streaming nor one whose old codes were
      // dropped is a note (see hold): one the list ends inside quotes
      // keeps its new codes.
      if (!streaming_ && dropped_) {
        put_spans(place_codes(header_.code_columns, count_));
      } else if (!streaming_) {
        put_held_as_they_came();
      }
      out_ << record.line_end;
      row_.problems.clear();
      if (record.open_quote) {
        RowProblem& problem = row_.problems.emplace_back();
        problem.kind = RowProblem::Kind::open_quote;
        problem.quote_line = record.quote_line;
      }
      if (note) done.kind = ListRecord::Kind::note;
      return report(done);
    }
    const CodePlacement placement = place_codes(header_.code_columns, record.field_count);
    if (placement.replaces) {
      if (!streaming_) put_spans(placement);
      put_fill(placement);
    } else if (!coded_) {
      // Empty cells fill a short row, so that the codes stand under their names.
      for (std::size_t i = 0; i < placement.fill; ++i) out_ << header_.separator;
      put_codes();
    }
    out_ << record.line_end;
    done.codes = {cell_text(row_.rx_code), cell_text(row_.tx_code)};
    done.placed = true;
    done.placement = placement;
    return report(done);
  }

 private:
  struct Span {
    std::size_t index;  // column
    std::uint64_t begin;  // its bytes in held_, the separator before it first, up to the next span's
  };

  // Where the bytes of the cells from the first code column on go.
  class HoldOutput final : public text::Output {
   public:
    explicit HoldOutput(RowWriter& rows) : rows_(rows) {}
    std::optional<text::IoError> write(std::string_view data) override {
      rows_.hold(data);
      return std::nullopt;
    }

   private:
    RowWriter& rows_;
  };

  // Bytes of the current cell, from the first code column on.
  void hold(std::string_view data) {
    if (!streaming_ && held_.fits(data.size())) [[likely]] {
      held_.keep(data);
      return;
    }
    hold_past_limit(data);
  }

  // An old code cell's bytes are needed only if the row is written as it
  // came: a note, which is a "#" line, or a record the list ends inside.
  // Past the limit they are dropped but in a "#" line, and a record the
  // list ends inside keeps its new codes.
  [[gnu::noinline]] void hold_past_limit(std::string_view data) {
    const CodePlacement placement = place_codes(header_.code_columns, count_);
    const bool old_code = code_at(placement, count_ - 1) != nullptr;
    if (streaming_) {
      if (!old_code) out_.put(data);
      return;
    }
    if (old_code && reading_.kind != CsvRecord::Kind::comment) {
      dropped_ = true;
      return;
    }
    // Once every cell the codes are made from is read, nothing the row
    // still holds can change: it is written out, and the rest streams,
    // these bytes first, without a trip through scratch.
    if (count_ > header_.shape.row_cells) {
      put_spans(placement);
      held_.clear();
      spans_.clear();
      streaming_ = true;
      if (!old_code) out_.put(data);
      return;
    }
    held_.append(data);
  }

  // Hands on a plain line's record; out of the way of the lines that go
  // to no sink.
  [[gnu::noinline]] void report_plain(std::uint64_t line, std::string_view channel, FixedCode rx, FixedCode tx,
                                      std::size_t fields, bool refusals) {
    if (!refusals) row_.problems.clear();
    for (RowProblem& problem : row_.problems) {
      problem.line = line;
      problem.channel = channel;
    }
    ListRecord record;
    record.line = line;
    record.codes = {rx.bytes(), tx.bytes()};
    record.placed = true;
    record.placement = place_codes(header_.code_columns, fields);
    record.problems = row_.problems;
    sink_.record(record);
  }

  // Hands on the record, with what was wrong with it, and makes ready for
  // the next; returns whether nothing was.
  bool report(ListRecord& record) {
    for (RowProblem& problem : row_.problems) {
      problem.line = record.line;
      problem.channel = channel_;
    }
    channel_.clear();
    const bool clean = row_.problems.empty();
    if (!clean || needs_.every_record) {
      record.problems = row_.problems;
      sink_.record(record);
    }
    for (RowCell& cell : cells_) cell.present = cell.cut = false;
    held_.clear();
    spans_.clear();
    coded_ = false;
    streaming_ = dropped_ = false;
    return clean;
  }

  void make_codes() {
    if (!coded_) code_row(header_.shape, cells_, count_, row_);
    coded_ = true;
  }

  void put_codes() {
    make_codes();
    // In one write: a separator and a code, or none, twice.
    std::array<char, 2 * (1 + FixedCode::length)> tail{};
    std::size_t size = 0;
    for (const std::optional<FixedCode>* code : {&row_.rx_code, &row_.tx_code}) {
      tail[size++] = header_.separator;
      const std::string_view text = cell_text(*code);
      std::copy_n(text.begin(), text.size(), tail.begin() + static_cast<std::ptrdiff_t>(size));
      size += text.size();
    }
    out_.put(std::string_view(tail.data(), size));
  }

  void put_held_as_they_came() { held_.put(0, held_.size(), out_); }

  // The new code that takes the place of a row's cell, when one does.
  const std::optional<FixedCode>* code_at(const CodePlacement& placement, std::size_t index) const {
    if (index == placement.columns[0]) return &row_.rx_code;
    if (index == placement.columns[1]) return &row_.tx_code;
    return nullptr;
  }

  void put_code(std::size_t index, const std::optional<FixedCode>& code) {
    if (index > 0) out_ << header_.separator;
    out_ << cell_text(code);
  }

  // The held cells, the new codes in place of the old.
  void put_spans(const CodePlacement& placement) {
    make_codes();
    for (std::size_t k = 0; k < spans_.size(); ++k) {
      const Span& span = spans_[k];
      if (const std::optional<FixedCode>* code = code_at(placement, span.index)) {
        put_code(span.index, *code);
      } else {
        held_.put(span.begin, k + 1 < spans_.size() ? spans_[k + 1].begin : held_.size(), out_);
      }
    }
  }

  // The cells that pad a short row to its codes, the codes among them.
  void put_fill(const CodePlacement& placement) {
    make_codes();
    for (std::size_t i = count_; i < count_ + placement.fill; ++i) {
      if (const std::optional<FixedCode>* code = code_at(placement, i)) {
        put_code(i, *code);
      } else {
        out_ << header_.separator;
      }
    }
  }

  const Header& header_;
  Writer& out_;
  ListSink& sink_;
  const CsvRecord& reading_;
  ListSink::Needs needs_;
  HeldBytes held_;
  HoldOutput hold_output_;
  Writer hold_writer_;
  std::vector<Span> spans_;
  bool streaming_ = false;  // the row's held bytes are written; the rest streams through
  bool dropped_ = false;    // bytes of an old code cell were dropped
  // Plain lines may be coded whole: receive and transmit cells are entries
  // of their own columns in kHz, and the codes are new columns.
  bool fast_ = header_.shape.entries[0] && header_.shape.entries[1] && header_.shape.at(Role::transmit) && !header_.code_columns.existing &&
               header_.shape.units[0] == Unit::khz && header_.shape.units[1] == Unit::khz;
  // Where a plain line's two entries stand.
  std::array<std::size_t, 2> entry_at_ = {header_.shape.at(Role::receive).value_or(0),
                                          header_.shape.at(Role::transmit).value_or(0)};
  std::array<RowCell, role_count> cells_;
  std::array<std::string, role_count> texts_;  // what cells_ read
  std::vector<std::string> cells_read_;         // every cell, when the sink asks for them
  std::vector<unsigned char> cuts_read_;        // whether each of them was cut
  std::string channel_;                         // the row's cell that names its channel
  std::size_t count_ = 0;           // cells of the row so far
  RowCodes row_;
  bool coded_ = false;
};

// Reads the lines before the header into held, and the header record,
// whose fields go to scan. A "#" line is the header when it reads as one,
// and otherwise a note. False when there is no header.
bool read_head(CsvReader& reader, char separator, TextOutput& held, HeaderScan& scan, std::vector<std::string>& cells,
               CsvRecord& record) {
  Writer head(held, 0);
  CopyingSink sink(head, [&](const CsvField& field) {
    scan.add(field);
    cells.emplace_back(field.value);
  });
  while (true) {
    scan = HeaderScan();
    cells.clear();
    if (!reader.next(head, sink, record)) return false;
    if (record.kind == CsvRecord::Kind::fields) return true;
    if (record.kind == CsvRecord::Kind::comment &&
        std::holds_alternative<ListShape>(scan.result(separator, record.line)))
      return true;
    head << record.line_end;
  }
}

ListResult code_utf8_list(Input& in, ListEncoding encoding, Writer& out, ListSink& sink, bool plain_lines,
                          text::Scratch& scratch) {
  // Each separator is tried on the header as that separator splits the
  // lines, since a quoted cell may hold a line break only when its quote
  // opens the cell, and a "#" line may be the header by one separator and
  // a note by another; the first that gives a shape is the list's.
  ReplayInput replay(in);
  std::optional<CsvReader> reader;
  TextOutput held;
  CsvRecord record;
  std::optional<Header> header;
  std::vector<std::string> header_cells;
  ListResult result;
  std::optional<HeaderProblem> why;
  bool too_far = false;
  for (const char separator : separators) {
    replay.rewind();
    reader.emplace(replay, separator);
    reader->stop_after(header_search_bytes);
    held.text.clear();
    HeaderScan scan;
    const bool found = read_head(*reader, separator, held, scan, header_cells, record);
    if (reader->error()) {
      result.read_fault = reader->error();
      return result;
    }
    // One that reads on to the limit, or to the end inside quotes, is not
    // the list's; when the first does, the header is too far by any.
    if (separator == separators.front()) too_far = reader->stopped();
    if (reader->stopped() || !found) continue;
    std::variant<ListShape, HeaderProblem> shape = scan.result(separator, record.line);
    if (auto* usable = std::get_if<ListShape>(&shape)) {
      const std::optional<std::array<std::size_t, 2>> codes = usable->codes;
      header = Header{std::move(*usable), separator, CodeColumns{usable->cells, codes}};
      break;
    }
    auto& problem = std::get<HeaderProblem>(shape);
    if (!why || problem.cell_count > why->cell_count) why = std::move(problem);
  }
  if (!header) {
    if (!why) why.emplace().kind = too_far ? HeaderProblem::Kind::too_far : HeaderProblem::Kind::no_header;
    result.header = std::move(why);
    return result;
  }
  replay.keep_no_more();
  reader->stop_after(UINT64_MAX);

  out << held.text;
  if (!header->code_columns.existing) {
    out << header->separator << code_columns[0] << header->separator << code_columns[1];
  }
  out << record.line_end;

  sink.found({header->shape.format, header->separator, encoding, record.line, header->shape.columns,
              header->shape.channel});
  const ListSink::Needs needs = sink.needs();
  if (needs.every_record) {
    ListRecord head;
    head.kind = ListRecord::Kind::header;
    head.line = record.line;
    if (needs.cells) head.cells = header_cells;
    head.placed = true;
    head.placement = place_codes(header->code_columns, header_cells.size());
    for (std::size_t k = 0; k < 2; ++k) {
      const std::size_t at = head.placement.columns[k];
      head.codes[k] = at < header_cells.size() ? std::string_view(header_cells[at]) : code_columns[k];
    }
    sink.record(head);
  }

  RowWriter rows(*header, out, sink, record, scratch);
  const bool plain = plain_lines && !header->code_columns.existing && !needs.cells;
  while (!out.failed()) {
    if (plain) {
      reader->take_plain_lines([&](const PlainLine& line) {
        bool clean = true;
        if (!rows.put_coded(line, clean)) return false;
        if (!clean) result.every_row_coded = false;
        return !out.failed();
      });
      if (out.failed()) break;
    }
    if (!reader->next(out, rows, record)) break;
    if (record.kind == CsvRecord::Kind::blank) {
      out << record.line_end;
      continue;
    }
    if (!rows.finish(record)) result.every_row_coded = false;
    if (rows.hold_fault()) break;
  }
  result.read_fault = reader->error();
  result.hold_fault = rows.hold_fault();
  return result;
}

}  // namespace

ListResult code_channel_list(Input& in, Writer& out, ListSink& sink, bool plain_lines, text::Scratch* scratch) {
  text::TextScratch in_memory;
  text::Scratch& held = scratch != nullptr ? *scratch : in_memory;
  // A list saved as UTF-16 is read and written back as UTF-16, with its
  // byte-order mark; the rest of the work is the same.
  MarkedInput marked(in);
  const std::optional<Utf16Order> order = marked.utf16_order();
  if (!order) return code_utf8_list(marked, ListEncoding::utf8, out, sink, plain_lines, held);
  Utf16Input wide_in(marked, *order);
  Utf16Output wide_out(out, *order);
  Writer list_out(wide_out);
  const ListEncoding encoding = *order == Utf16Order::little ? ListEncoding::utf16_little : ListEncoding::utf16_big;
  ListResult result = code_utf8_list(wide_in, encoding, list_out, sink, plain_lines, held);
  list_out.flush();
  wide_out.finish();
  if (wide_in.odd_byte() && !result.header && !result.read_fault) result.odd_byte = OddByte{wide_in.line_ends()};
  return result;
}

}  // namespace zelvo::lists
