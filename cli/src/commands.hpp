#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "io.hpp"
#include "zelvo/messages/language.hpp"

// The command line: its arguments, the four commands and the whole tool.
// Lists are read and written in channel_list, their cells understood in
// list_shape; every text is in messages.
namespace zelvo::cli {

// What the command line asks for.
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
std::variant<Command, UsageError> parse_arguments(messages::Language language, std::span<const std::string> args);

// The whole tool: args after the program's name, in UTF-8; in is standard
// input (read by csv), out and err standard output and error, all bytes.
// Its messages are in language, read once when it starts. Returns the exit
// status.
int run(messages::Language language, std::span<const std::string> args, text::Input& in, text::Output& out,
        text::Output& err);

// The commands of the tool. Each writes its results to out and its
// messages to err, and returns the exit status.

// RX TX: the receive code, then the transmit code, one a line.
int code_pair(messages::Language language, const std::string& rx, const std::string& tx, text::Writer& out, text::Writer& err);

// decode CODE...: one line a code; an empty line for a bad one.
int decode_codes(messages::Language language, const std::vector<std::string>& codes, text::Writer& out, text::Writer& err);

// csv [FILE|-]: the channel list of the file, or of in.
// code_list codes the list of in, source naming it for messages.
int code_list(messages::Language language, text::Input& in, std::string_view source, text::Writer& out, text::Writer& err);
int code_list_file(messages::Language language, const std::vector<std::string>& operands, text::Input& in, text::Writer& out, text::Writer& err);

// table: every channel of the band with its two codes.
int code_table(text::Writer& out);

}  // namespace zelvo::cli
