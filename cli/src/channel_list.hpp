#pragma once

#include <string_view>

#include "io.hpp"

namespace zelvo::cli {

// Reads a channel list from in and writes it to out, each row with its
// rx_code and tx_code appended and everything else as it was; one line on
// err for each thing refused. source names in for messages. Returns the
// exit status. When the list has no usable header, nothing is written to
// out; a fault in reading ends the list with its message and status 2.
int code_channel_list(Input& in, std::string_view source, Writer& out, Writer& err);

}  // namespace zelvo::cli
