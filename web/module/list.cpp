// Channel lists for a web page, through the command line's own list coder
// and words: the page hands over a list's bytes and reads back the bytes
// `zelvo-code csv` writes for it, the coder's records as cells for a table,
// and each problem as the command line says it.
//
// What comes back is held in one PageTexts the page reads by part and
// then frees, as it gets the command line's words for a refused entry of
// the window. Cells and problems are written as netstrings
// ("LENGTH:BYTES"), so that no byte of a cell can be mistaken for a
// boundary:
//   table:    LINE:COUNT: then COUNT cells, for the header and each row;
//   problems: LINE:TEXT for each, LINE 0 for one of the whole list (refused
//             whole, or cut short by half a UTF-16 unit);
//   columns:  CHANNEL:RECEIVE:TRANSMIT:DUPLEX:OFFSET:RX_CODE:TX_CODE: where
//             each stands in the table, counted from 1, 0 for none: what a
//             row shows on a phone and a sheet prints by default.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page_texts.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/lists/channel_list.hpp"
#include "zelvo/messages/messages.hpp"
#include "zelvo/text/text_encoding.hpp"

#define ZELVO_EXPORT(name) extern "C" [[clang::export_name(#name)]]

namespace {

using zelvo::web::PageTexts;
using zelvo::web::put_netstring;
using namespace zelvo::messages;
using namespace zelvo::lists;
using namespace zelvo::text;

// The coder's records as the page shows them: each row and the header as
// written, and each problem as the command line writes it to standard
// error, with its line.
class PageRecords final : public ListSink {
 public:
  explicit PageRecords(PageTexts& texts) : texts_(texts) {}
  Needs needs() const override { return {.every_record = true, .cells = true}; }
  void found(const ListFound& list) override {
    put_column(list.channel);
    for (const std::optional<std::size_t>& column : list.columns) put_column(column);
  }
  void record(const ListRecord& record) override {
    if (record.kind == ListRecord::Kind::header) {
      for (const std::size_t column : record.placement.columns) put_column(column);
    }
    for (const RowProblem& problem : record.problems) {
      texts_.parts[2] += std::to_string(problem.line);
      texts_.parts[2] += ':';
      put_netstring(texts_.parts[2], row_problem_message(problem));
    }
    if (record.kind == ListRecord::Kind::note) return;
    std::string& table = texts_.parts[1];
    cells_ = cells_as_written(record);
    table += std::to_string(record.line);
    table += ':';
    table += std::to_string(cells_.size());
    table += ':';
    for (const std::string_view cell : cells_) put_netstring(table, cell);
  }

 private:
  void put_column(std::optional<std::size_t> column) {
    texts_.parts[3] += std::to_string(column ? *column + 1 : 0);
    texts_.parts[3] += ':';
  }
  PageTexts& texts_;
  std::vector<std::string_view> cells_;
};

}  // namespace

// Codes the list of length bytes at bytes, from the file of the UTF-8 name
// of name_length bytes at name. Running out of memory traps.
ZELVO_EXPORT(zelvo_list_code)
PageTexts* zelvo_list_code(const char* bytes, std::size_t length, const char* name, std::size_t name_length) {
  auto* result = new PageTexts;
  TextInput in(std::string(bytes, length));
  TextOutput coded;
  PageRecords records(*result);
  {
    Writer out(coded);
    const zelvo::lists::ListResult coding = code_channel_list(in, out, records);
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

// The parts a list gives: 0 the saved list's bytes, 1 its table, 2 its
// problems, 3 its columns.
ZELVO_EXPORT(zelvo_texts_part) const char* zelvo_texts_part(const PageTexts* result, std::int32_t part) {
  return result->parts.at(static_cast<std::size_t>(part)).data();
}
ZELVO_EXPORT(zelvo_texts_part_size) std::size_t zelvo_texts_part_size(const PageTexts* result, std::int32_t part) {
  return result->parts.at(static_cast<std::size_t>(part)).size();
}

ZELVO_EXPORT(zelvo_texts_free) void zelvo_texts_free(PageTexts* result) { delete result; }
