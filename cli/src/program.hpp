#pragma once

#include <span>
#include <string>

#include "io.hpp"

namespace zelvo::cli {

// The whole tool: args after the program's name, in UTF-8; in is standard
// input (read by csv), out and err standard output and error, all bytes.
// Returns the exit status.
int run(std::span<const std::string> args, Input& in, Output& out, Output& err);

}  // namespace zelvo::cli
