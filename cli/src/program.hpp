#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace zelvo::cli {

// The whole tool: args after the program's name, in UTF-8; in is standard
// input (read by csv), out and err standard output and error, all bytes.
// Returns the exit status.
int run(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace zelvo::cli
