/*
 * Takes the channel list from standard input when there is no operand or the first is "-",
 * otherwise from the named file, and hands it to code_channel_list; a failed open puts a message
 * on err and returns exit_usage.
 */
#include <memory>
#include <variant>

#include "channel_list.hpp"
#include "commands.hpp"
#include "exit_status.hpp"
#include "messages.hpp"

namespace zelvo::cli {

int code_list_file(const std::vector<std::string>& operands, Input& in, Writer& out, Writer& err) {
  if (operands.empty() || operands.front() == "-") return code_channel_list(in, standard_input_name(), out, err);

  const std::string& name = operands.front();
  std::variant<std::unique_ptr<Input>, IoError> file = open_file(name);
  if (const auto* error = std::get_if<IoError>(&file)) {
    err.put(read_fault_message(file_name(name), *error));
    return exit_usage;
  }
  return code_channel_list(*std::get<std::unique_ptr<Input>>(file), file_name(name), out, err);
}

}  // namespace zelvo::cli
