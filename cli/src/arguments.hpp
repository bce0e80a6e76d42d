#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

// What the command line asks for.
namespace zelvo::cli {

struct Command {
  enum class Kind { pair, decode, csv, table, help, version };
  Kind kind = Kind::help;
  std::vector<std::string> operands;  // pair: RX and TX; decode: codes; csv: at most a file
};

struct UsageError {
  std::string message;  // what is wrong, without the tool's name
};

// args are the arguments after the program's name, in UTF-8. An argument
// that starts with "-" and then a letter is an option ("-430000" and "-"
// are not); "--" makes every later argument an operand. A first operand
// that starts with a letter names a command.
std::variant<Command, UsageError> parse_arguments(std::span<const std::string> args);

}  // namespace zelvo::cli
