#include "program.hpp"

#include <variant>

#include "arguments.hpp"
#include "commands.hpp"
#include "exit_status.hpp"
#include "messages.hpp"

namespace zelvo::cli {
namespace {

int dispatch(const Command& command, Input& in, Writer& out, Writer& err) {
  switch (command.kind) {
    case Command::Kind::help:
      out << help_text();
      return exit_ok;
    case Command::Kind::version:
      out << version_text();
      return exit_ok;
    case Command::Kind::pair:
      return code_pair(command.operands[0], command.operands[1], out, err);
    case Command::Kind::decode:
      return decode_codes(command.operands, out, err);
    case Command::Kind::csv:
      return code_list_file(command.operands, in, out, err);
    case Command::Kind::table:
      return code_table(out);
  }
  return exit_usage;
}

}  // namespace

int run(std::span<const std::string> args, Input& in, Output& out_stream, Output& err_stream) {
  // Messages go out at once, each in one write; results in large blocks.
  Writer err(err_stream, 0);
  const std::variant<Command, UsageError> parsed = parse_arguments(args);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    err.put(usage_error(error->message));
    return exit_usage;
  }
  Writer out(out_stream);
  const int status = dispatch(std::get<Command>(parsed), in, out, err);
  // Output that did not all arrive is a failure, whatever the entries gave.
  if (!out.flush()) {
    err.put(write_fault_message(*out.error()));
    return exit_usage;
  }
  return status;
}

}  // namespace zelvo::cli
