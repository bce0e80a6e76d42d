#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "zelvo/decode.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/lists/list_problem.hpp"
#include "zelvo/messages/language.hpp"
#include "zelvo/text/byte_streams.hpp"

// What the tool tells people: its exit statuses and every text it writes
// but the system's own words for a fault (fault_messages.hpp). Nothing here
// reads or writes, so a web page can say the same.
namespace zelvo::messages {

inline constexpr int exit_ok = 0;       // every entry gave a code
inline constexpr int exit_refused = 1;  // an entry was refused or a code was bad
inline constexpr int exit_usage = 2;    // a usage error or an unreadable file

// Every text the tool writes for people, in the reader's language:
// Simplified Chinese like the window, the program's own, or English from
// its catalogue (catalogue.hpp). Each names the value at fault and the rule it broke. Texts taken
// from the user are shown quoted, cut when long, with control and
// direction-changing characters written as escapes so that they cannot
// disturb a terminal.
// "接收频率" or "发射频率".
std::string_view entry_name(Language language, Kind kind);
// "接收" or "发射": how decode names a kind.
std::string_view kind_name(Language language, Kind kind);

// A user's text, quoted for a message.
std::string quoted_utf8(std::string_view text);

// Why an entry gives its placeholder code.
std::string refusal_message(Language language, Kind kind, const Refusal& refusal, std::string_view entry);
// The same put after out's text.
void append_refusal_message(std::string& out, Language language, Kind kind, const Refusal& refusal,
                            std::string_view entry);
// What a code says, as decode writes it: "接收 430000 kHz". For a code
// that decoded.
std::string decoded_text(Language language, const Decoding& decoding);
// Why a text is not the code of an accepted frequency.
// code as given; decoding of it, full-width forms read as their ASCII ones.
std::string code_fault_message(Language language, std::string_view code, const Decoding& decoding);

// A text's pattern ("{0} ... {1}") read once, to be filled many times:
// the texts between its values, and which value goes after each (none for
// a brace written "{{").
struct ReadPattern {
  static constexpr std::size_t most_values = 8;
  static constexpr std::uint8_t no_value = 0xFF;
  std::array<std::string_view, most_values + 1> texts{};
  std::array<std::uint8_t, most_values> values{};
  std::size_t count = 0;  // values, and texts but the last
  bool whole = true;      // false when the pattern has more values than it holds
};

// The words a long list says of many rows, looked up and read once for a
// whole run rather than once a row, the band's and the step's numbers put
// in already.
struct RowWords {
  explicit RowWords(Language language);
  RowWords(const RowWords&) = delete;  // the patterns point into its texts
  RowWords& operator=(const RowWords&) = delete;
  Language language;
  std::array<std::string_view, 2> entry_names;  // receive, transmit
  std::string outside_band_text, off_step_text;
  ReadPattern place, place_with_channel, outside_band, off_step;
};

// Channel lists: "第 N 行（信道 "5"）：why" (N the file's line, "5" the row's
// cell that names its channel, where the list has one), without a line end.
std::string row_problem_message(Language language, const lists::RowProblem& problem);
// The same put after out's text, as a long list's messages are gathered,
// in words read once for the list.
void append_row_problem_message(std::string& out, const RowWords& words, const lists::RowProblem& problem);
// Why a list was refused whole, without the tool's name.
std::string header_problem_message(Language language, const lists::HeaderProblem& problem);
// A UTF-16 list of source that ends in half a unit: one whole line.
std::string odd_byte_message(Language language, std::string_view source, const lists::OddByte& odd);

// Usage errors; usage_error adds the tool's name and the hint to --help.
std::string usage_error(Language language, std::string_view what);
std::string unknown_option_message(Language language, std::string_view option);
std::string unknown_command_message(Language language, std::string_view command);
std::string too_many_arguments_message(Language language, std::size_t count);
std::string extra_operands_message(Language language, std::string_view command);

// A file named in a message: source in fault_messages.hpp.
std::string file_name(Language language, std::string_view name);

std::string_view version_text();

// --help, its list of the column names read made from the vocabulary.
std::string help_text(Language language);
// The vocabulary for the English manual (Markdown) and the man pages (roff, in
// English with Chinese words as escapes, or in Chinese).
std::string vocabulary_readme();
std::string vocabulary_man(bool in_chinese);

// The texts that take no values, as the code writes them: words() gives
// them in the reader's language.
namespace text {
inline constexpr std::string_view missing_transmit = "缺少发射频率：应给出 RX TX 两个频率（kHz）";
inline constexpr std::string_view missing_arguments = "缺少参数：应给出 RX TX 两个频率（kHz），或者一个命令";
inline constexpr std::string_view no_codes = "decode 后面应至少有一个代码";
inline constexpr std::string_view standard_input = "标准输入";
inline constexpr std::string_view out_of_memory = "zelvo-code: 内存不足\n";
}  // namespace text

}  // namespace zelvo::messages
