// Any bytes as a channel list. The reader hands back every byte, with any
// of the separators and however the input arrives, and keeps no field
// longer than its limit; the whole tool takes the list without a fault,
// writing nothing when it refuses the list; and a list coded line by line
// where it can be comes out as it does field by field, and as it does for
// a sink that takes every record with its cells.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "commands.hpp"
#include "zelvo/lists/channel_list.hpp"
#include "zelvo/lists/csv_reader.hpp"
#include "zelvo/messages/messages.hpp"

using namespace zelvo::cli;
using namespace zelvo::messages;
using namespace zelvo::lists;
using namespace zelvo::text;

namespace {

// Takes every record with its cells, as the page does, and its problems.
class EveryRecord final : public ListSink {
 public:
  Needs needs() const override { return {.every_record = true, .cells = true}; }
  void record(const ListRecord& record) override {
    for (const std::string_view cell : cells_as_written(record)) written += cell.size();
    problems.problems.insert(problems.problems.end(), record.problems.begin(), record.problems.end());
  }
  ProblemList problems;
  std::size_t written = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The first byte chooses how much each read gives: 1 to 16 bytes, or all.
  const std::size_t pick = size > 0 ? data[0] % 17u : 16u;
  const std::size_t chunk = pick == 16 ? std::numeric_limits<std::size_t>::max() : pick + 1;

  for (const char separator : {',', ';', '\t'}) {
    TextInput in(text, chunk);
    TextOutput copy;
    Writer raw(copy);
    CsvReader reader(in, separator);
    CopyingSink sink(raw, [](const CsvField& field) {
      if (field.value.size() > CsvReader::field_limit) std::abort();
    });
    CsvRecord record;
    while (reader.next(raw, sink, record)) raw << record.line_end;
    raw.flush();
    if (copy.text != text) std::abort();
  }

  TextInput in(text, chunk);
  TextOutput out;
  TextOutput err;
  const std::vector<std::string> args = {"csv"};
  const int status = run(Language::chinese, args, in, out, err);
  if (status < 0 || status > 2) std::abort();
  // In English the list is coded alike, and said in as many lines.
  {
    TextInput english_in(text, chunk);
    TextOutput english_out;
    TextOutput english_err;
    if (run(Language::english, args, english_in, english_out, english_err) != status) std::abort();
    if (english_out.text != out.text) std::abort();
    if (std::count(english_err.text.begin(), english_err.text.end(), '\n') !=
        std::count(err.text.begin(), err.text.end(), '\n'))
      std::abort();
  }
  if (status == 2 && !out.text.empty()) std::abort();
  if (status != 2 && out.text.empty()) std::abort();
  if (status == 1 && err.text.empty()) std::abort();

  const auto coded = [&](bool plain_lines, bool every_record) {
    TextInput list(text, chunk);
    TextOutput list_out;
    ProblemList problems;
    EveryRecord records;
    ListResult result;
    {
      Writer out_writer(list_out);
      result = every_record ? code_channel_list(list, out_writer, records, plain_lines)
                            : code_channel_list(list, out_writer, problems, plain_lines);
    }
    std::string said;
    for (const RowProblem& problem : (every_record ? records.problems : problems).problems)
      said += row_problem_message(Language::chinese, problem) + '\n';
    if (result.header) said += header_problem_message(Language::chinese, *result.header);
    return std::tuple{result.every_row_coded, list_out.text, said};
  };
  const auto line_by_line = coded(true, false);
  if (line_by_line != coded(false, false) || line_by_line != coded(true, true)) std::abort();
  return 0;
}
