#include "channel_list.hpp"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "csv_reader.hpp"
#include "exit_status.hpp"
#include "list_shape.hpp"
#include "messages.hpp"
#include "row_codes.hpp"

namespace zelvo::cli {
namespace {

// The header must end within this many bytes, comment lines before it
// included: they are held back until the header is known to be usable.
constexpr std::uint64_t header_search_bytes = 1 << 20;

}  // namespace

int code_channel_list(Input& in, std::string_view source, Writer& out, Writer& err) {
  CsvReader reader(in);
  reader.stop_after(header_search_bytes);

  TextOutput held;
  Writer head(held);
  HeaderScan scan;
  CsvRecord record;
  bool found = false;
  while (reader.next(
      head, [&](const CsvField& field) { scan.add(field); }, record)) {
    if (record.kind == CsvRecord::Kind::fields) {
      found = true;
      break;
    }
    head << record.line_end;
  }
  if (reader.error()) {
    err.put(read_fault_message(source, *reader.error()));
    return exit_usage;
  }
  if (reader.stopped()) {
    err.put(usage_error(header_too_far_message()));
    return exit_usage;
  }
  if (!found) {
    err.put(usage_error(no_header_message()));
    return exit_usage;
  }
  const std::variant<ListShape, std::string> scanned = scan.result();
  if (const auto* why = std::get_if<std::string>(&scanned)) {
    err.put(usage_error(line_prefix(record.line) + *why));
    return exit_usage;
  }
  const ListShape shape = std::get<ListShape>(scanned);
  const std::size_t header_cells = record.field_count;
  reader.stop_after(UINT64_MAX);

  head.flush();
  out << held.text << ",rx_code,tx_code" << record.line_end;

  int status = exit_ok;
  std::vector<RowCell> cells(shape.column_count);
  std::string tail;
  const auto keep = [&](const CsvField& field) {
    for (std::size_t k = 0; k < shape.column_count; ++k) {
      if (field.index != shape.columns[k]) continue;
      cells[k].present = true;
      cells[k].cut = field.cut;
      cells[k].text.assign(field.value);
    }
  };
  while (!out.failed()) {
    for (RowCell& cell : cells) cell = RowCell{};
    if (!reader.next(out, keep, record)) break;
    if (record.kind != CsvRecord::Kind::fields) {
      out << record.line_end;
      continue;
    }
    RowCodes row = code_row(shape, cells, record.field_count);
    if (record.open_quote) row.problems.push_back(open_quote_message());
    // Empty cells fill a short row, so that the codes stand under their names.
    // The end of the row goes out in one write.
    tail.clear();
    if (record.field_count < header_cells) tail.append(header_cells - record.field_count, ',');
    tail += ',';
    tail += row.rx_code;
    tail += ',';
    tail += row.tx_code;
    tail += record.line_end;
    out << tail;
    for (const std::string& problem : row.problems) err.put(line_prefix(record.line) + problem + '\n');
    if (!row.problems.empty()) status = exit_refused;
  }
  if (reader.error()) {
    err.put(read_fault_message(source, *reader.error()));
    return exit_usage;
  }
  return status;
}

}  // namespace zelvo::cli
