// Channel lists for a web page, through the command line's own list coder
// and words: the page hands over a list's bytes and reads back the bytes
// `zelvo-code csv` writes for it, the coded list's records as cells for a
// table, and each problem as the command line says it.
//
// What comes back is held in one PageTexts the page reads by part and
// then frees. The same way the page gets the command line's words for a
// refused entry of the window. Cells and problems are written as netstrings ("LENGTH:BYTES"),
// so that no byte of a cell can be mistaken for a boundary:
//   table:    LINE:COUNT: then COUNT cells, for each record of fields;
//   problems: LINE:TEXT for each, LINE 0 for one of the whole list (refused
//             whole, or cut short by half a UTF-16 unit).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "zelvo/encode.hpp"
#include "zelvo/lists/channel_list.hpp"
#include "zelvo/lists/csv_reader.hpp"
#include "zelvo/lists/list_shape.hpp"
#include "zelvo/messages/messages.hpp"
#include "zelvo/text/text_encoding.hpp"

#define ZELVO_EXPORT(name) extern "C" [[clang::export_name(#name)]]

namespace {

using namespace zelvo::messages;
using namespace zelvo::lists;
using namespace zelvo::text;

struct PageTexts {
  std::array<std::string, 3> parts;  // output, table, problems
  std::int32_t status = 0;           // 0 every row coded, 1 some rows not, 2 refused whole
};

void put_netstring(std::string& out, std::string_view text) {
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

// Problems as the command line writes them to standard error, each with
// its line.
class PageProblems final : public ProblemSink {
 public:
  explicit PageProblems(std::string& out) : out_(out) {}
  void add(const RowProblem& problem) override {
    out_ += std::to_string(problem.line);
    out_ += ':';
    put_netstring(out_, row_problem_message(problem));
  }

 private:
  std::string& out_;
};

// The coded list as UTF-8, whatever encoding it was saved in.
std::string as_utf8(const std::string& coded) {
  TextInput bytes(coded);
  MarkedInput marked(bytes);
  const std::optional<Utf16Order> order = marked.utf16_order();
  Input* in = &marked;
  std::optional<Utf16Input> utf16;
  if (order) in = &utf16.emplace(marked, *order);
  std::string text;
  std::array<char, 4096> buffer;
  for (;;) {
    const auto got = in->read(buffer);
    const auto* count = std::get_if<std::size_t>(&got);
    if (count == nullptr || *count == 0) break;
    text.append(buffer.data(), *count);
  }
  return text;
}

// The records of a coded list split at separator, its "#" lines that are
// rows among them, as a table; empty when its header has no rx_code cell
// (the list was split at another separator).
std::string table_of(const std::string& text, char separator) {
  TextInput in(text);
  CsvReader reader(in, separator);
  TextOutput discarded;
  Writer raw(discarded);
  std::vector<std::string> cells;
  CopyingSink sink(raw, [&cells](const CsvField& field) { cells.emplace_back(field.value); });
  std::string table;
  bool header = true;
  // The coded header's shape, which tells its "#" rows from its notes as
  // the coder told them: a row has gained its codes, a note is as it was.
  std::optional<ListShape> shape;
  CsvRecord record;
  while (reader.next(raw, sink, record)) {
    raw.flush();
    discarded.text.clear();
    // A note's cells are read as well: they must not join the next record's.
    const bool row = record.kind == CsvRecord::Kind::fields ||
                     (record.kind == CsvRecord::Kind::comment && shape && !is_note(*shape, record));
    if (!row) {
      cells.clear();
      continue;
    }
    if (header) {
      if (std::ranges::find(cells, "rx_code") == cells.end()) return {};
      HeaderScan scan;
      for (std::size_t i = 0; i < cells.size(); ++i) scan.add(CsvField{i, cells[i], false});
      auto read = scan.result(separator, record.line);
      if (auto* found = std::get_if<ListShape>(&read)) shape = std::move(*found);
    }
    header = false;
    table += std::to_string(record.line) + ':' + std::to_string(cells.size()) + ':';
    for (const std::string& cell : cells) put_netstring(table, cell);
    cells.clear();
  }
  return table;
}

}  // namespace

// Codes the list of length bytes at bytes, from the file of the UTF-8 name
// of name_length bytes at name. Running out of memory traps.
ZELVO_EXPORT(zelvo_list_code)
PageTexts* zelvo_list_code(const char* bytes, std::size_t length, const char* name, std::size_t name_length) {
  auto* result = new PageTexts;
  TextInput in(std::string(bytes, length));
  TextOutput coded;
  PageProblems problems(result->parts[2]);
  {
    Writer out(coded);
    const zelvo::lists::ListResult coding = code_channel_list(in, out, problems);
    out.flush();
    if (coding.header) {
      result->status = 2;
      result->parts[2] += "0:";
      put_netstring(result->parts[2], header_problem_message(*coding.header));
    } else if (coding.odd_byte) {
      // The rest of the list is coded; the command line says so after the
      // rows' problems, and ends in status 1.
      result->status = 1;
      std::string said = odd_byte_message(file_name(std::string_view(name, name_length)), *coding.odd_byte);
      if (said.ends_with('\n')) said.pop_back();
      result->parts[2] += "0:";
      put_netstring(result->parts[2], said);
    } else if (!coding.every_row_coded) {
      result->status = 1;
    }
  }
  result->parts[0] = std::move(coded.text);
  const std::string text = as_utf8(result->parts[0]);
  for (const char separator : {',', ';', '\t'}) {
    result->parts[1] = table_of(text, separator);
    if (!result->parts[1].empty()) break;
  }
  return result;
}

// Why the entry of length code units at entry, coded as a receive (kind 0)
// or transmit (kind 1) frequency, gives its placeholder, as the command
// line says it; part 0 is empty for an entry that gives a code.
ZELVO_EXPORT(zelvo_refusal_text)
PageTexts* zelvo_refusal_text(const char16_t* entry, std::size_t length, std::int32_t kind) {
  auto* result = new PageTexts;
  const std::u16string_view text(entry, length);
  const zelvo::Kind k = kind == 0 ? zelvo::Kind::receive : zelvo::Kind::transmit;
  if (const auto refusal = zelvo::encode(text, k).refusal) {
    result->parts[0] = refusal_message(k, *refusal, utf8_from_utf16(text));
  }
  return result;
}

ZELVO_EXPORT(zelvo_list_status) std::int32_t zelvo_list_status(const PageTexts* result) { return result->status; }

// Part 0: the saved list's bytes; 1: its table; 2: its problems.
ZELVO_EXPORT(zelvo_texts_part) const char* zelvo_texts_part(const PageTexts* result, std::int32_t part) {
  return result->parts.at(static_cast<std::size_t>(part)).data();
}
ZELVO_EXPORT(zelvo_texts_part_size) std::size_t zelvo_texts_part_size(const PageTexts* result, std::int32_t part) {
  return result->parts.at(static_cast<std::size_t>(part)).size();
}

ZELVO_EXPORT(zelvo_texts_free) void zelvo_texts_free(PageTexts* result) { delete result; }
