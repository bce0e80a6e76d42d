// Channel lists for a web page, through the command line's own list coder
// and words: the page hands over a list's bytes and reads back the bytes
// `zelvo-code csv` writes for it, the coder's records as cells for a table,
// and each problem as the command line says it.
//
// A list is read and written either whole in memory (zelvo_list_code) or
// piece by piece through the page's two imports (zelvo_list_code_read):
// list_read fills a buffer with the list's next bytes, list_write takes
// the next bytes of the coded list. A long list then costs the module no
// more than its buffers and the table's first rows.
//
// What comes back is held in one PageTexts the page reads by part and
// then frees, as it gets the command line's words for a refused entry of
// the window. Cells and problems are written as netstrings
// ("LENGTH:BYTES"), so that no byte of a cell can be mistaken for a
// boundary:
//   table:    LINE:COUNT:KEPT: then KEPT of the COUNT cells, each as CUT:
//             (1 when the cell was cut at the reader's field limit, else 0)
//             and its netstring, for the header and each row kept;
//   problems: LINE:TEXT for each of a row kept, LINE 0 for one of the whole
//             list (refused whole, or cut short by half a UTF-16 unit);
//   columns:  CHANNEL:RECEIVE:TRANSMIT:DUPLEX:OFFSET:RX_CODE:TX_CODE: where
//             each stands in the table, counted from 1, 0 for none: what a
//             row shows on a phone and a sheet prints by default;
//   summary:  ROWS:REFUSED:WIDEST:ENCODING:SEPARATOR:REST: and the first of
//             the REST problems of no row kept as a netstring: the list's
//             rows, those with a problem, the most cells of a record kept,
//             how it was saved (0 UTF-8, 1 UTF-16 little-endian, 2 UTF-16
//             big-endian) and its separator's byte.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "page_language.hpp"
#include "page_texts.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/lists/channel_list.hpp"
#include "zelvo/messages/messages.hpp"
#include "zelvo/text/text_encoding.hpp"

#define ZELVO_EXPORT(name) extern "C" [[clang::export_name(#name)]]
#define ZELVO_IMPORT(name) extern "C" [[clang::import_module("zelvo"), clang::import_name(#name)]]

// The page's side of a list read piece by piece: list_read writes at most
// size bytes at buffer and returns how many (0 at the end, negative when
// the file cannot be read); list_write takes size bytes at data.
ZELVO_IMPORT(list_read) std::int32_t zelvo_list_read(char* buffer, std::size_t size);
ZELVO_IMPORT(list_write) void zelvo_list_write(const char* data, std::size_t size);

namespace {

using zelvo::web::PageTexts;
using zelvo::web::put_netstring;
using namespace zelvo::messages;
using namespace zelvo::lists;
using namespace zelvo::text;

// How much of a list the table keeps: its first rows, and of each record
// its first cells; the rest is counted, and saved all the same.
struct Kept {
  std::uint64_t rows = std::numeric_limits<std::uint64_t>::max();
  std::size_t cells = std::numeric_limits<std::size_t>::max();
};

void put_number(std::string& out, std::uint64_t n) {
  out += std::to_string(n);
  out += ':';
}

// The coder's records as the page shows them: the header and the rows
// kept as written, each problem of a row kept as the command line writes
// it to standard error, with its line, and the rest counted.
class PageRecords final : public ListSink {
 public:
  PageRecords(PageTexts& texts, Kept kept, Language language) : texts_(texts), kept_(kept), language_(language) {}
  Needs needs() const override { return {.every_record = true, .cells = true}; }
  void found(const ListFound& list) override {
    put_column(list.channel);
    for (const std::optional<std::size_t>& column : list.columns) put_column(column);
    encoding_ = list.encoding == ListEncoding::utf8 ? 0 : list.encoding == ListEncoding::utf16_little ? 1 : 2;
    separator_ = static_cast<unsigned char>(list.separator);
  }
  void record(const ListRecord& record) override {
    if (record.kind == ListRecord::Kind::header) {
      for (const std::size_t column : record.placement.columns) put_column(column);
    }
    const bool row = record.kind == ListRecord::Kind::row;
    const bool kept = record.kind == ListRecord::Kind::header || (row && rows_ < kept_.rows);
    if (row) {
      ++rows_;
      if (!record.problems.empty()) ++refused_;
    }
    for (const RowProblem& problem : record.problems) {
      if (kept) {
        put_number(texts_.parts[2], problem.line);
        put_netstring(texts_.parts[2], row_problem_message(language_, problem));
      } else if (rest_++ == 0) {
        first_rest_ = row_problem_message(language_, problem);
      }
    }
    if (!kept) return;
    std::string& table = texts_.parts[1];
    cells_ = cells_as_written(record);
    const std::size_t count = std::min(cells_.size(), kept_.cells);
    widest_ = std::max(widest_, cells_.size());
    put_number(table, record.line);
    put_number(table, cells_.size());
    put_number(table, count);
    // A cell of the record's own is cut as it was read; the codes and the
    // cells that pad a row up to them never are.
    std::size_t own = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view cell = cells_[i];
      while (own < record.cells.size() && record.cells[own].data() != cell.data()) ++own;
      const bool cut = own < record.cut.size() && record.cut[own] != 0;
      table += cut ? "1:" : "0:";
      put_netstring(table, cell);
    }
  }
  // The summary part, once the list is read.
  void finish() {
    std::string& out = texts_.parts[4];
    for (const std::uint64_t n : {rows_, refused_, std::uint64_t{widest_}, std::uint64_t{encoding_},
                                  std::uint64_t{separator_}, rest_}) {
      put_number(out, n);
    }
    put_netstring(out, first_rest_);
  }

 private:
  void put_column(std::optional<std::size_t> column) { put_number(texts_.parts[3], column ? *column + 1 : 0); }
  PageTexts& texts_;
  Kept kept_;
  Language language_;
  std::vector<std::string_view> cells_;
  std::uint64_t rows_ = 0;
  std::uint64_t refused_ = 0;
  std::uint64_t rest_ = 0;
  std::string first_rest_;
  std::size_t widest_ = 0;
  unsigned encoding_ = 0;
  unsigned char separator_ = ',';
};

// The list as the page's list_read hands it over.
class PageInput final : public Input {
 public:
  std::variant<std::size_t, IoError> read(std::span<char> buffer) override {
    const std::int32_t got = zelvo_list_read(buffer.data(), buffer.size());
    if (got < 0) return IoError{};
    return static_cast<std::size_t>(got);
  }
};

// The coded list, to the page's list_write.
class PageOutput final : public Output {
 public:
  std::optional<IoError> write(std::string_view data) override {
    zelvo_list_write(data.data(), data.size());
    return std::nullopt;
  }
};

// Codes the list from in to coded, as zelvo-code csv codes the file name,
// its problems said in language.
PageTexts* code_list(Input& in, Output& coded, std::string_view name, Kept kept, Language language) {
  auto* result = new PageTexts;
  PageRecords records(*result, kept, language);
  // Large blocks: each is one call out to the page.
  Writer out(coded, std::size_t{1} << 20);
  const zelvo::lists::ListResult coding = code_channel_list(in, out, records);
  out.flush();
  records.finish();
  if (coding.read_fault) {
    // The page says it could not read the file (a list that could not be
    // read may well seem to have no header); what was read is not saved.
    result->status = 3;
  } else if (coding.header) {
    result->status = 2;
    result->parts[2] += "0:";
    put_netstring(result->parts[2], header_problem_message(language, *coding.header));
  } else if (coding.odd_byte) {
    // The rest of the list is coded; the command line says so after the
    // rows' problems, and ends in status 1.
    result->status = 1;
    std::string said = odd_byte_message(language, file_name(language, name), *coding.odd_byte);
    if (said.ends_with('\n')) said.pop_back();
    result->parts[2] += "0:";
    put_netstring(result->parts[2], said);
  } else if (!coding.every_row_coded) {
    result->status = 1;
  }
  return result;
}

}  // namespace

// Codes the list of length bytes at bytes, from the file of the UTF-8 name
// of name_length bytes at name, its problems said in the page's language
// (page_language.hpp); part 0 holds the coded list, the table every
// record. Running out of memory traps.
ZELVO_EXPORT(zelvo_list_code)
PageTexts* zelvo_list_code(const char* bytes, std::size_t length, const char* name, std::size_t name_length,
                           std::int32_t page_language) {
  TextInput in(std::string(bytes, length));
  TextOutput coded;
  PageTexts* result = code_list(in, coded, std::string_view(name, name_length), Kept{},
                                zelvo::web::page_language(page_language));
  result->parts[0] = std::move(coded.text);
  return result;
}

// Codes the list list_read hands over, from the file of the UTF-8 name of
// name_length bytes at name, writing it to list_write; the table keeps
// the header and the first rows rows, and of each at most cells cells; its
// problems said in the page's language. Status 3: the list could not be
// read to its end.
ZELVO_EXPORT(zelvo_list_code_read)
PageTexts* zelvo_list_code_read(const char* name, std::size_t name_length, std::uint32_t rows, std::uint32_t cells,
                                std::int32_t page_language) {
  PageInput in;
  PageOutput coded;
  return code_list(in, coded, std::string_view(name, name_length), Kept{rows, cells},
                   zelvo::web::page_language(page_language));
}

// Why the entry of length code units at entry, coded as a receive (kind 0)
// or transmit (kind 1) frequency, gives its placeholder, as the command
// line says it, in Chinese as the window is; part 0 is empty for an entry
// that gives a code.
ZELVO_EXPORT(zelvo_refusal_text)
PageTexts* zelvo_refusal_text(const char16_t* entry, std::size_t length, std::int32_t kind) {
  auto* result = new PageTexts;
  const std::u16string_view text(entry, length);
  const zelvo::Kind k = kind == 0 ? zelvo::Kind::receive : zelvo::Kind::transmit;
  if (const auto refusal = zelvo::encode(text, k).refusal) {
    result->parts[0] = refusal_message(Language::chinese, k, *refusal, utf8_from_utf16(text));
  }
  return result;
}

ZELVO_EXPORT(zelvo_list_status) std::int32_t zelvo_list_status(const PageTexts* result) { return result->status; }

// The parts a list gives: 0 the saved list's bytes (zelvo_list_code), 1 its
// table, 2 its problems, 3 its columns, 4 its summary.
ZELVO_EXPORT(zelvo_texts_part) const char* zelvo_texts_part(const PageTexts* result, std::int32_t part) {
  return result->parts.at(static_cast<std::size_t>(part)).data();
}
ZELVO_EXPORT(zelvo_texts_part_size) std::size_t zelvo_texts_part_size(const PageTexts* result, std::int32_t part) {
  return result->parts.at(static_cast<std::size_t>(part)).size();
}

ZELVO_EXPORT(zelvo_texts_free) void zelvo_texts_free(PageTexts* result) { delete result; }
