/*
 * Sorts a command line into one Command or one UsageError, returned as a value. A single loop
 * separates options from operands; the first operand then selects the command, and the checks
 * after it depend on how many operands remain.
 */
#include "arguments.hpp"

#include "messages.hpp"

namespace zelvo::cli {
namespace {

// Tested by ASCII range, so the locale has no say and the bytes of a non-ASCII UTF-8 character are
// not letters.
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_option(const std::string& arg) {
  return arg.size() > 1 && arg[0] == '-' && (is_letter(arg[1]) || arg[1] == '-');
}

// A first operand that starts with a letter was meant as a command: as a
// receive entry it could only give the placeholder.
bool looks_like_command(const std::string& arg) { return !arg.empty() && is_letter(arg[0]); }

}  // namespace

std::variant<Command, UsageError> parse_arguments(std::span<const std::string> args) {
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
    // Returns at once, so order decides: "decode --help --bad" gives help, "--bad --help" the
    // error.
    if (arg == "--help" || arg == "-h") return Command{Command::Kind::help, {}};
    if (arg == "--version") return Command{Command::Kind::version, {}};
    return UsageError{unknown_option_message(arg)};
  }

  if (operands.empty()) return UsageError{missing_arguments_message()};
  const std::string& first = operands.front();
  // Copied, not moved: the pair case below still needs operands whole, and first refers into it.
  std::vector<std::string> rest(operands.begin() + 1, operands.end());
  if (first == "decode") {
    if (rest.empty()) return UsageError{no_codes_message()};
    return Command{Command::Kind::decode, std::move(rest)};
  }
  if (first == "csv") {
    if (rest.size() > 1) return UsageError{extra_operands_message(first)};
    return Command{Command::Kind::csv, std::move(rest)};
  }
  if (first == "table") {
    if (!rest.empty()) return UsageError{extra_operands_message(first)};
    return Command{Command::Kind::table, {}};
  }
  // Tested after the command names: "abc 430000" is refused, while "-- abc 430000" becomes a pair.
  if (!first_after_end && looks_like_command(first)) return UsageError{unknown_command_message(first)};
  if (operands.size() == 2) return Command{Command::Kind::pair, std::move(operands)};
  if (operands.size() == 1) return UsageError{missing_transmit_message()};
  return UsageError{too_many_arguments_message(operands.size())};
}

}  // namespace zelvo::cli
