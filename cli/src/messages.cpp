/*
 * Builds the sentences that tell a person what was wrong with an entry, a code, a list, the
 * arguments or a file. A problem arrives as a value, a switch on its kind or reason picks the
 * sentence, and only the fields that belong to that kind are read. Text from the user passes
 * through quoted_utf8 and append_escaped before it is joined in. The usage, read, write and
 * version texts end in a line feed; the others leave that to the caller.
 */
#include "messages.hpp"

#include <charconv>
#include <cstdio>

#include "csv_reader.hpp"
#include "text_encoding.hpp"

namespace zelvo::cli {

namespace {

constexpr std::size_t shown_characters = 40;

// Covers the control characters, the line and paragraph separators, the marks that change text
// direction, and the surrogates, which have no UTF-8 form of their own.
bool needs_escape(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || (c >= 0xD800 && c <= 0xDFFF);
}

void append_escaped(std::string& out, char32_t c) {
  if (c == U'"' || c == U'\\') {
    out += '\\';
    out += static_cast<char>(c);
    return;
  }
  if (!needs_escape(c)) {
    append_utf8(out, c);
    return;
  }
  // Four digits are enough because the highest character that needs_escape picks is 0xDFFF; with
  // the backslash, the u and the closing null that makes seven bytes.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
  out += buffer;
}

// to_chars writes the shortest text that reads back as the same value, whatever the locale, so
// 145512.5 stays "145512.5". That text fits in 32 bytes for any double, so the result's error is
// not looked at.
std::string number(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Callers with other integer types convert to int64_t first, since a plain int would be ambiguous
// between this overload and the one for double.
std::string number(std::int64_t value) { return std::to_string(value); }

std::string band() { return number(std::int64_t{band_low_khz}) + "–" + number(std::int64_t{band_high_khz}) + " kHz"; }

// The character goes through append_escaped, so a control character at fault is named by its
// escape and a quote appears as "\"".
std::string character_at(const CodeFault& fault) {
  std::string shown = "\"";
  append_escaped(shown, fault.character);
  return "第 " + std::to_string(fault.position) + " 个字符 " + shown + "\"";
}

// The system's reason in words; a number (and the system's own words where
// it has them) for the rest.
// In the order of IoError::Reason, up to other.
constexpr std::string_view io_reasons[] = {
    "没有打开", "文件不存在", "没有权限", "是目录，不是文件", "设备读写出错", "磁盘已满", "管道的另一端已关闭",
};
// A reason added before other without its text stops the build, which keeps the index in io_reason
// within the array. The order of the texts is not checked and has to be kept by hand.
static_assert(std::size(io_reasons) == static_cast<std::size_t>(IoError::Reason::other));

// For other, the number is given even when the system has no words for it: code 5 without words
// gives "系统错误 5".
std::string io_reason(const IoError& error) {
  if (error.reason != IoError::Reason::other) return std::string(io_reasons[static_cast<std::size_t>(error.reason)]);
  const std::string words = system_words(error.code);
  return "系统错误 " + std::to_string(error.code) + (words.empty() ? "" : "（" + words + "）");
}

}  // namespace

std::string_view entry_name(Kind kind) { return kind == Kind::receive ? "接收频率" : "发射频率"; }
std::string_view kind_name(Kind kind) { return kind == Kind::receive ? "接收" : "发射"; }

// The limit is tested before each character, so a valid text of exactly 40 characters is shown
// whole, and one of 41 gets the ellipsis after its 40th.
std::string quoted_utf8(std::string_view text) {
  std::string out = "\"";
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (shown == shown_characters) {
      out += "…";
      break;
    }
    // The loop has no step of its own and relies on next_utf8 to move i forward, also when it
    // fails; start keeps where the unreadable bytes began.
    const std::size_t start = i;
    if (const std::optional<char32_t> c = next_utf8(text, i)) {
      append_escaped(out, *c);
      ++shown;
      continue;
    }
    // Bytes that are not UTF-8 are shown as what they are.
    for (std::size_t k = start; k < i && shown < shown_characters; ++k, ++shown) {
      char buffer[8];
      // Going through unsigned char keeps a byte above 0x7F from being sign-extended, so 0xFF
      // prints as \xFF and fits the buffer.
      std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[k])));
      out += buffer;
    }
  }
  return out + "\"";
}

// entry is quoted only where no usable number was read; the other two reasons show refusal.value,
// the number itself.
std::string refusal_message(Kind kind, const Refusal& refusal, std::string_view entry) {
  const std::string name(entry_name(kind));
  switch (refusal.reason) {
    case Refusal::Reason::no_number:
      // An empty entry has nothing to quote, so it gets a sentence of its own.
      if (entry.empty()) return name + "为空，应为以 kHz 为单位的数字";
      return name + " " + quoted_utf8(entry) + " 不以数字开头，应为以 kHz 为单位的数字";
    case Refusal::Reason::too_large:
      return name + " " + quoted_utf8(entry) + " 太大，无法读作数字";
    case Refusal::Reason::outside_band:
      return name + " " + number(refusal.value) + " kHz 不在 " + band() + " 的频段内";
    case Refusal::Reason::off_step:
      return name + " " + number(refusal.value) + " kHz 不在 " + number(std::int64_t{step_khz}) +
             " kHz 的步进上，最近的可用频率是 " + number(std::int64_t{refusal.below_khz}) + " kHz 和 " +
             number(std::int64_t{refusal.above_khz}) + " kHz";
  }
  return name;
}

// The placeholder and outside_band cases read the kind, frequency and steps from decoding itself,
// so these must be filled in even though there is a fault.
std::string code_fault_message(std::string_view code, const Decoding& decoding) {
  const std::string head = "代码 " + quoted_utf8(code) + " ";
  if (!decoding.fault) return head;
  const CodeFault& fault = *decoding.fault;
  switch (fault.reason) {
    case CodeFault::Reason::wrong_length:
      return head + "有 " + std::to_string(fault.length) + " 个字符，应为 8 个";
    case CodeFault::Reason::no_ff:
      return head + character_at(fault) + " 应为 \"F\"：代码以 \"FF\" 开头";
    case CodeFault::Reason::bad_kind_digit:
      return head + character_at(fault) + " 不是类别位，应为 \"5\"（接收）或 \"6\"（发射）";
    case CodeFault::Reason::seventh_not_zero:
      return head + character_at(fault) + " 应为 \"0\"";
    case CodeFault::Reason::placeholder:
      return head + "是" + std::string(entry_name(decoding.kind)) + "被拒绝时的占位代码，不代表任何频率";
    case CodeFault::Reason::not_hexadecimal:
      return head + character_at(fault) + " 不是十六进制数字（0–9、A–F）";
    case CodeFault::Reason::outside_band:
      return head + "表示" + std::string(entry_name(decoding.kind)) + " " +
             number(std::int64_t{decoding.frequency_khz}) + " kHz（" + std::to_string(decoding.steps) +
             " 个步进），不在 " + band() + " 的频段内";
  }
  return head;
}

namespace {

std::string line_prefix(std::uint64_t line) { return "line " + std::to_string(line) + ": "; }

std::string unreadable_mhz_message(std::string_view column, std::string_view text, MhzReading::Outcome outcome) {
  const std::string head = std::string(column) + " ";
  switch (outcome) {
    case MhzReading::Outcome::empty:
      return head + "为空，应为以 MHz 为单位的数字";
    case MhzReading::Outcome::too_precise:
      return head + quoted_utf8(text) + " 超过 " + std::to_string(max_mhz_decimals) + " 位小数（MHz 精确到 1 Hz）";
    case MhzReading::Outcome::too_large:
      return head + quoted_utf8(text) + " 太大，MHz 的整数部分最多 " + std::to_string(max_mhz_digits) + " 位";
    // hertz is the successful outcome and is not stored as a problem by the row coder; it is
    // listed so that the switch names every outcome.
    case MhzReading::Outcome::not_a_number:
    case MhzReading::Outcome::hertz:
      break;
  }
  return head + quoted_utf8(text) + " 不是以 MHz 为单位的数字（数字，最多一个小数点或逗号）";
}

std::string row_problem_text(const RowProblem& problem) {
  const std::string column(problem.column);
  switch (problem.kind) {
    case RowProblem::Kind::missing_cell:
      return "没有 " + column + " 一栏（这一行只有 " + std::to_string(problem.cells) + " 栏）";
    case RowProblem::Kind::cut_cell:
      // The cell's text is left out because what the reader kept is only part of it.
      return column + " 一栏超过 " + std::to_string(CsvReader::field_limit) + " 个字节，不能是频率";
    case RowProblem::Kind::unreadable_number:
      return unreadable_mhz_message(problem.column, problem.cell, problem.number);
    case RowProblem::Kind::unknown_duplex:
      return column + " " + quoted_utf8(problem.cell) + " 无法识别，应为 \"\"、\"+\"、\"-\"、\"split\" 或 \"off\"";
    case RowProblem::Kind::refused:
      // The column is not used here: a transmit frequency computed for a CHIRP row has none, and
      // the kind names the entry instead.
      return refusal_message(problem.entry, problem.refusal, problem.cell);
    case RowProblem::Kind::open_quote:
      return "第 " + std::to_string(problem.quote_line) + " 行的引号直到文件末尾都没有闭合";
  }
  return column;
}

}  // namespace

// code_row leaves line at 0, so the caller has to set it before asking for the message.
std::string row_problem_message(const RowProblem& problem) { return line_prefix(problem.line) + row_problem_text(problem); }

// Only unknown has a header to describe, so the other two kinds return early, without a line
// number.
std::string header_problem_message(const HeaderProblem& problem) {
  switch (problem.kind) {
    case HeaderProblem::Kind::no_header:
      return "没有表头：列表的第一行应为栏名";
    case HeaderProblem::Kind::too_far:
      return "在开头 1 MiB 之内没有找到完整的表头";
    case HeaderProblem::Kind::unknown:
      break;
  }
  std::string missing;
  for (const std::string_view name : problem.missing) missing += (missing.empty() ? "" : "、") + std::string(name);
  std::string found = "；表头有 " + std::to_string(problem.cell_count) + " 栏，以 " +
                      quoted_utf8(std::string_view(&problem.separator, 1)) + " 分隔：";
  for (std::size_t i = 0; i < problem.first_cells.size(); ++i) {
    found += (i > 0 ? "、" : "") + quoted_utf8(problem.first_cells[i]);
  }
  // HeaderScan keeps the first four cells, so a header of ten shows four and then the dots, while
  // one of four shows no dots.
  if (problem.cell_count > problem.first_cells.size()) found += "……";
  const std::string head = line_prefix(problem.line);
  if (problem.chirp) return head + "表头以 Location 开头（CHIRP 导出），但缺少 " + missing + " 栏" + found;
  return head + "表头缺少 " + missing + " 栏：列表应有 rx 和 tx 两栏（kHz），或者是 CHIRP 导出（第一栏 Location）" +
         found;
}

// what is joined in as it stands, so any user text in it must already be quoted, as the functions
// below do.
std::string usage_error(std::string_view what) {
  return "zelvo-code: " + std::string(what) + "\n用法见 zelvo-code --help\n";
}

std::string unknown_option_message(std::string_view option) { return "未知的选项 " + quoted_utf8(option); }

std::string unknown_command_message(std::string_view command) {
  return "未知的命令 " + quoted_utf8(command) + "（命令有 decode、csv、table，或者给出 RX TX 两个频率）";
}

std::string too_many_arguments_message(std::size_t count) {
  return "参数太多：给出了 " + std::to_string(count) + " 个，RX TX 只要两个频率（kHz）";
}

// command is not quoted here, so it should be one of the tool's own command names rather than free
// text.
std::string extra_operands_message(std::string_view command) {
  if (command == "csv") return "csv 后面最多只能有一个文件";
  return std::string(command) + " 后面不接受参数";
}

std::string file_name(std::string_view name) { return "文件 " + quoted_utf8(name); }

// source goes in unescaped; file_name has already quoted the name it holds.
std::string read_fault_message(std::string_view source, const IoError& error) {
  return "zelvo-code: 无法读取" + std::string(source) + "：" + io_reason(error) + "\n";
}

std::string write_fault_message(const IoError& error) {
  return "zelvo-code: 无法写入标准输出：" + io_reason(error) + "\n";
}

// The literals are joined at compile time, so ZELVO_VERSION must be a string literal, and the view
// stays valid for the whole run.
std::string_view version_text() { return "zelvo-code " ZELVO_VERSION "\n"; }

}  // namespace zelvo::cli
