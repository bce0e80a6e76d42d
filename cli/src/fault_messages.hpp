#pragma once

#include <string>
#include <string_view>

#include "zelvo/messages/language.hpp"
#include "zelvo/text/byte_streams.hpp"

// Faults outside the tool, in the system's words where it has them: one
// whole line each, with the tool's name, in language. source is messages::text::standard_input or
// file_name(name) of messages.hpp.
namespace zelvo::cli {

std::string read_fault_message(messages::Language language, std::string_view source, const text::IoError& error);
std::string write_fault_message(messages::Language language, const text::IoError& error);
// The temporary file that holds a long cell of a row (io's scratch_file).
std::string scratch_fault_message(messages::Language language, const text::IoError& error);

}  // namespace zelvo::cli
