#pragma once

#include <ostream>
#include <streambuf>

namespace zelvo::cli {

// Reads a channel list from in and writes it to out, each row with its
// rx_code and tx_code appended and everything else as it was; one line on
// err for each thing refused. Returns the exit status. When the list has
// no usable header, nothing is written to out.
int code_channel_list(std::streambuf& in, std::streambuf& out, std::ostream& err);

}  // namespace zelvo::cli
