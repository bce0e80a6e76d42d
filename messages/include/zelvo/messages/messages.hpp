#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "zelvo/decode.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/lists/list_problem.hpp"
#include "zelvo/text/byte_streams.hpp"

// What the tool tells people: its exit statuses and every text it writes
// but the system's own words for a fault (fault_messages.hpp). Nothing here
// reads or writes, so a web page can say the same.
namespace zelvo::messages {

inline constexpr int exit_ok = 0;       // every entry gave a code
inline constexpr int exit_refused = 1;  // an entry was refused or a code was bad
inline constexpr int exit_usage = 2;    // a usage error or an unreadable file

// Every text the tool writes for people, in Simplified Chinese like the
// window. Each names the value at fault and the rule it broke. Texts taken
// from the user are shown quoted, cut when long, with control and
// direction-changing characters written as escapes so that they cannot
// disturb a terminal.
// "接收频率" or "发射频率".
std::string_view entry_name(Kind kind);
// "接收" or "发射": how decode names a kind.
std::string_view kind_name(Kind kind);

// A user's text, quoted for a message.
std::string quoted_utf8(std::string_view text);

// Why an entry gives its placeholder code.
std::string refusal_message(Kind kind, const Refusal& refusal, std::string_view entry);
// The same put after out's text.
void append_refusal_message(std::string& out, Kind kind, const Refusal& refusal, std::string_view entry);
// What a code says, as decode writes it: "接收 430000 kHz". For a code
// that decoded.
std::string decoded_text(const Decoding& decoding);
// Why a text is not the code of an accepted frequency.
// code as given; decoding of it, full-width forms read as their ASCII ones.
std::string code_fault_message(std::string_view code, const Decoding& decoding);

// Channel lists: "line N: why", without a line end.
std::string row_problem_message(const lists::RowProblem& problem);
// The same put after out's text, as a long list's messages are gathered.
void append_row_problem_message(std::string& out, const lists::RowProblem& problem);
// Why a list was refused whole, without the tool's name.
std::string header_problem_message(const lists::HeaderProblem& problem);
// A UTF-16 list of source that ends in half a unit: one whole line.
std::string odd_byte_message(std::string_view source, const lists::OddByte& odd);

// Usage errors; usage_error adds the tool's name and the hint to --help.
std::string usage_error(std::string_view what);
std::string unknown_option_message(std::string_view option);
std::string unknown_command_message(std::string_view command);
std::string too_many_arguments_message(std::size_t count);
std::string extra_operands_message(std::string_view command);

// A file named in a message: source in fault_messages.hpp.
std::string file_name(std::string_view name);

std::string_view version_text();

// The texts that take no values.
namespace text {
inline constexpr std::string_view missing_transmit = "缺少发射频率：应给出 RX TX 两个频率（kHz）";
inline constexpr std::string_view missing_arguments = "缺少参数：应给出 RX TX 两个频率（kHz），或者一个命令";
inline constexpr std::string_view no_codes = "decode 后面应至少有一个代码";
inline constexpr std::string_view standard_input = "标准输入";
inline constexpr std::string_view out_of_memory = "zelvo-code: 内存不足\n";
inline constexpr std::string_view help =
    "用法：\n"
    "  zelvo-code RX TX            接收频率 RX 和发射频率 TX（kHz）的频率代码，每行一个\n"
    "  zelvo-code decode CODE...   每个代码一行：类别（接收或发射）和频率（kHz）\n"
    "  zelvo-code csv [FILE|-]     给信道列表的每一行加上 rx_code 和 tx_code 两栏\n"
    "  zelvo-code table            频段内每个 25 kHz 信道一行：频率、接收代码、发射代码\n"
    "  zelvo-code --help           显示这段说明\n"
    "  zelvo-code --version        显示版本\n"
    "\n"
    "频段为 400000–520000 kHz，步进 25 kHz。被拒绝的频率得到占位代码 FF*5**0*（接收）\n"
    "或 FF*6**0*（发射），原因写到标准错误。\n"
    "\n"
    "csv 读取 FILE，没有 FILE 或 FILE 为 - 时读取标准输入。按表头认出列表的格式：\n"
    "  rx 和 tx（kHz）\n"
    "  接收频率 和 发射频率（kHz）\n"
    "  CHIRP 导出：第一栏 Location，Frequency、Duplex、Offset（MHz）\n"
    "  RT Systems、AnyTone：Receive Frequency 和 Transmit Frequency，或者 Offset\n"
    "    Direction 和 Offset Frequency（MHz）\n"
    "  KG-UV Commander：RX Freq 和 TX Freq（MHz）\n"
    "栏名不分大小写，后面可加括号写单位，如 rx (MHz)；格里数字后也可写 MHz 或 kHz。\n"
    "栏以逗号、分号或制表符分隔；列表是 UTF-8，或带字节顺序标记的 UTF-16，按原样的\n"
    "分隔符和编码写回。以 # 开头而栏数不够一行的行、空行和接收频率为空的 RT Systems\n"
    "空信道原样保留，不加代码。\n"
    "\n"
    "退出状态：0 每个频率都得到了代码；1 有频率被拒绝或代码有误；2 用法错误或文件无法读取。\n";
}  // namespace text

}  // namespace zelvo::messages
