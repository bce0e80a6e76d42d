#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// The commands of the tool. Each writes its results to out and its
// messages to err, and returns the exit status.
namespace zelvo::cli {

// RX TX: the receive code, then the transmit code, one a line.
int code_pair(const std::string& rx, const std::string& tx, std::ostream& out, std::ostream& err);

// decode CODE...: one line a code; an empty line for a bad one.
int decode_codes(const std::vector<std::string>& codes, std::ostream& out, std::ostream& err);

// csv [FILE|-]: the channel list of the file, or of in.
int code_list_file(const std::vector<std::string>& operands, std::istream& in, std::ostream& out, std::ostream& err);

// table: every channel of the band with its two codes.
int code_table(std::ostream& out);

}  // namespace zelvo::cli
