#pragma once

#include <string>
#include <vector>

#include "io.hpp"

// The commands of the tool. Each writes its results to out and its
// messages to err, and returns the exit status.
namespace zelvo::cli {

// RX TX: the receive code, then the transmit code, one a line.
int code_pair(const std::string& rx, const std::string& tx, Writer& out, Writer& err);

// decode CODE...: one line a code; an empty line for a bad one.
int decode_codes(const std::vector<std::string>& codes, Writer& out, Writer& err);

// csv [FILE|-]: the channel list of the file, or of in.
int code_list_file(const std::vector<std::string>& operands, Input& in, Writer& out, Writer& err);

// table: every channel of the band with its two codes.
int code_table(Writer& out);

}  // namespace zelvo::cli
