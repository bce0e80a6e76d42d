#include "commands.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "fault_messages.hpp"
#include "zelvo/decode.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/lists/channel_list.hpp"
#include "zelvo/lists/list_shape.hpp"
#include "zelvo/messages/catalogue.hpp"
#include "zelvo/messages/messages.hpp"
#include "zelvo/text/text_encoding.hpp"

namespace zelvo::cli {

using zelvo::messages::Language;
using zelvo::messages::append_row_problem_message;
using zelvo::messages::code_fault_message;
using zelvo::messages::decoded_text;
using zelvo::messages::exit_ok;
using zelvo::messages::exit_refused;
using zelvo::messages::exit_usage;
using zelvo::messages::extra_operands_message;
using zelvo::messages::file_name;
using zelvo::messages::header_problem_message;
using zelvo::messages::odd_byte_message;
using zelvo::messages::refusal_message;
using zelvo::messages::too_many_arguments_message;
using zelvo::messages::unknown_command_message;
using zelvo::messages::unknown_option_message;
using zelvo::messages::usage_error;
using zelvo::messages::version_text;
using zelvo::messages::words;

using zelvo::lists::ListResult;
using zelvo::lists::ListRecord;
using zelvo::lists::ListSink;
using zelvo::lists::RowProblem;
using zelvo::lists::code_channel_list;
using zelvo::lists::code_entry;

using zelvo::text::Input;
using zelvo::text::IoError;
using zelvo::text::Output;
using zelvo::text::Writer;
using zelvo::text::utf16_from_utf8;

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_option(const std::string& arg) {
  return arg.size() > 1 && arg[0] == '-' && (is_letter(arg[1]) || arg[1] == '-');
}

// A first operand that starts with a letter was meant as a command: as a
// receive entry it could only give the placeholder.
bool looks_like_command(const std::string& arg) { return !arg.empty() && is_letter(arg[0]); }

}  // namespace

std::variant<Command, UsageError> parse_arguments(Language language, std::span<const std::string> args) {
  std::vector<std::string> operands;
  bool options_end = false;
  bool first_after_end = false;  // "--" before the first operand: it is an entry as written
  for (const std::string& arg : args) {
    if (!options_end && arg == "--") {
      options_end = true;
      continue;
    }
    if (options_end || !is_option(arg)) {
      if (operands.empty()) first_after_end = options_end;
      operands.push_back(arg);
      continue;
    }
    if (arg == "--help" || arg == "-h") return Command{Command::Kind::help, {}};
    if (arg == "--version") return Command{Command::Kind::version, {}};
    return UsageError{unknown_option_message(language, arg)};
  }

  if (operands.empty()) return UsageError{std::string(words(language, messages::text::missing_arguments))};
  const std::string& first = operands.front();
  std::vector<std::string> rest(operands.begin() + 1, operands.end());
  if (first == "decode") {
    if (rest.empty()) return UsageError{std::string(words(language, messages::text::no_codes))};
    return Command{Command::Kind::decode, std::move(rest)};
  }
  if (first == "csv") {
    if (rest.size() > 1) return UsageError{extra_operands_message(language, first)};
    return Command{Command::Kind::csv, std::move(rest)};
  }
  if (first == "table") {
    if (!rest.empty()) return UsageError{extra_operands_message(language, first)};
    return Command{Command::Kind::table, {}};
  }
  if (!first_after_end && looks_like_command(first)) return UsageError{unknown_command_message(language, first)};
  if (operands.size() == 2) return Command{Command::Kind::pair, std::move(operands)};
  if (operands.size() == 1) return UsageError{std::string(words(language, messages::text::missing_transmit))};
  return UsageError{too_many_arguments_message(language, operands.size())};
}

namespace {

int dispatch(Language language, const Command& command, Input& in, Writer& out, Writer& err) {
  switch (command.kind) {
    case Command::Kind::help:
      out << messages::help_text(language);
      return exit_ok;
    case Command::Kind::version:
      out << version_text();
      return exit_ok;
    case Command::Kind::pair:
      return code_pair(language, command.operands[0], command.operands[1], out, err);
    case Command::Kind::decode:
      return decode_codes(language, command.operands, out, err);
    case Command::Kind::csv:
      return code_list_file(language, command.operands, in, out, err);
    case Command::Kind::table:
      return code_table(out);
  }
  return exit_usage;
}

}  // namespace

int run(Language language, std::span<const std::string> args, Input& in, Output& out_stream, Output& err_stream) {
  // Messages go out at once, each in one write; results in blocks of 256
  // KiB, since a long list's output costs the system less in a few large
  // writes than in many small ones.
  constexpr std::size_t result_block = std::size_t{1} << 18;
  Writer err(err_stream, 0);
  const std::variant<Command, UsageError> parsed = parse_arguments(language, args);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    err.put(usage_error(language, error->message));
    return exit_usage;
  }
  Writer out(out_stream, result_block);
  const int status = dispatch(language, std::get<Command>(parsed), in, out, err);
  // Output that did not all arrive is a failure, whatever the entries gave.
  if (!out.flush()) {
    err.put(write_fault_message(language, *out.error()));
    return exit_usage;
  }
  return status;
}

int code_pair(Language language, const std::string& rx, const std::string& tx, Writer& out, Writer& err) {
  int status = exit_ok;
  // The two entries are coded independently, as one press of the button.
  for (const auto& [entry, kind] : {std::pair{&rx, Kind::receive}, std::pair{&tx, Kind::transmit}}) {
    const Encoded code = code_entry(*entry, kind);
    out << code.code.bytes() << '\n';
    if (code.refusal) {
      err.put(refusal_message(language, kind, *code.refusal, *entry) + '\n');
      status = exit_refused;
    }
  }
  return status;
}

int decode_codes(Language language, const std::vector<std::string>& codes, Writer& out, Writer& err) {
  int status = exit_ok;
  for (const std::string& code : codes) {
    const Decoding decoding = decode(utf16_from_utf8(code));
    if (decoding.fault) {
      // The empty line keeps the output in step with the codes given.
      out << '\n';
      err.put(code_fault_message(language, code, decoding) + '\n');
      status = exit_refused;
      continue;
    }
    out << decoded_text(language, decoding) << '\n';
  }
  return status;
}

int code_table(Writer& out) {
  out << "khz,rx_code,tx_code\n";
  for (std::int32_t khz = band_low_khz; khz <= band_high_khz && !out.failed(); khz += step_khz) {
    const std::string entry = std::to_string(khz);
    out << entry << ',' << code_entry(entry, Kind::receive).code.bytes() << ','
        << code_entry(entry, Kind::transmit).code.bytes() << '\n';
  }
  return exit_ok;
}

namespace {

// Each problem of a row as one line on standard error, as it is found.
// A list's messages, one line a row, put out in blocks: a long list with
// many refused rows would otherwise cost a write for every row.
class ProblemLines final : public ListSink {
 public:
  ProblemLines(Language language, Writer& err) : words_(language), err_(err) {}
  ProblemLines(const ProblemLines&) = delete;
  ProblemLines& operator=(const ProblemLines&) = delete;
  ~ProblemLines() { flush(); }

  void record(const ListRecord& record) override {
    for (const RowProblem& problem : record.problems) {
      append_row_problem_message(held_, words_, problem);
      held_ += '\n';
    }
    if (held_.size() >= block) flush();
  }

  void flush() {
    if (!held_.empty()) err_.put(held_);
    held_.clear();
  }

 private:
  static constexpr std::size_t block = 1 << 16;
  const messages::RowWords words_;  // read once for the whole list
  Writer& err_;
  std::string held_;
};

}  // namespace

int code_list(Language language, Input& in, std::string_view source, Writer& out, Writer& err) {
  ProblemLines problems(language, err);
  const std::unique_ptr<text::Scratch> scratch = scratch_file();
  const ListResult result = code_channel_list(in, out, problems, true, scratch.get());
  problems.flush();
  if (result.header) {
    err.put(usage_error(language, header_problem_message(language, *result.header)));
    return exit_usage;
  }
  if (result.read_fault) {
    err.put(read_fault_message(language, source, *result.read_fault));
    return exit_usage;
  }
  if (result.hold_fault) {
    err.put(scratch_fault_message(language, *result.hold_fault));
    return exit_usage;
  }
  // A list cut short by half a unit: all the rest of it is coded.
  if (result.odd_byte) {
    err.put(odd_byte_message(language, source, *result.odd_byte));
    return exit_refused;
  }
  return result.every_row_coded ? exit_ok : exit_refused;
}

int code_list_file(Language language, const std::vector<std::string>& operands, Input& in, Writer& out, Writer& err) {
  if (operands.empty() || operands.front() == "-") return code_list(language, in, words(language, messages::text::standard_input), out, err);

  const std::string& name = operands.front();
  std::variant<std::unique_ptr<Input>, IoError> file = open_file(name);
  if (const auto* error = std::get_if<IoError>(&file)) {
    err.put(read_fault_message(language, file_name(language, name), *error));
    return exit_usage;
  }
  return code_list(language, *std::get<std::unique_ptr<Input>>(file), file_name(language, name), out, err);
}

}  // namespace zelvo::cli
