#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "io.hpp"
#include "mhz.hpp"
#include "zelvo/decode.hpp"
#include "zelvo/encode.hpp"

// Every text the tool writes for people, in Simplified Chinese like the
// window. Each names the value at fault and the rule it broke. Texts taken
// from the user are shown quoted, cut when long, with control and
// direction-changing characters written as escapes so that they cannot
// disturb a terminal.
namespace zelvo::cli {

// "接收频率" or "发射频率".
std::string_view entry_name(Kind kind);
// "接收" or "发射": how decode names a kind.
std::string_view kind_name(Kind kind);

// A user's text, quoted for a message.
std::string quoted_utf8(std::string_view text);

// Why an entry gives its placeholder code.
std::string refusal_message(Kind kind, const Refusal& refusal, std::string_view entry);
// Why a text is not the code of an accepted frequency.
// code as given; decoding of it, full-width forms read as their ASCII ones.
std::string code_fault_message(std::string_view code, const Decoding& decoding);

// Channel lists.
std::string missing_cell_message(std::string_view column, std::size_t cells);
std::string cut_cell_message(std::string_view column, std::size_t limit);
std::string unreadable_mhz_message(std::string_view column, std::string_view text, MhzReading::Outcome outcome);
std::string unknown_duplex_message(std::string_view text);
std::string open_quote_message(std::uint64_t line);
std::string line_prefix(std::uint64_t line);
std::string no_header_message();
std::string header_too_far_message();
std::string unknown_header_message(bool chirp, std::string_view missing, std::span<const std::string> first_cells,
                                   std::size_t cell_count, std::string_view separator);

// Usage errors; usage_error adds the tool's name and the hint to --help.
std::string usage_error(std::string_view what);
std::string unknown_option_message(std::string_view option);
std::string unknown_command_message(std::string_view command);
std::string missing_transmit_message();
std::string too_many_arguments_message(std::size_t count);
std::string missing_arguments_message();
std::string no_codes_message();
std::string extra_operands_message(std::string_view command);

// Faults outside the tool: one whole line each, with the tool's name.
// source is standard_input_name() or file_name(name).
std::string standard_input_name();
std::string file_name(std::string_view name);
std::string read_fault_message(std::string_view source, const IoError& error);
std::string write_fault_message(const IoError& error);
std::string_view out_of_memory_message();

std::string_view help_text();
std::string_view version_text();

}  // namespace zelvo::cli
