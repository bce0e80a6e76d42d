#include "zelvo/messages/messages.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <system_error>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "filled_text.hpp"
#include "number_text.hpp"
#include "vocabulary_text.hpp"
#include "zelvo/lists/csv_reader.hpp"
#include "zelvo/messages/catalogue.hpp"
#include "zelvo/text/text_encoding.hpp"

namespace zelvo::messages {

using lists::ColumnRole;
using lists::CsvReader;
using lists::HeaderProblem;
using lists::ListFormat;
using lists::MhzReading;
using lists::OddByte;
using lists::RowProblem;
using lists::Unit;
using lists::decimal_text;
using lists::unit_decimals;
using lists::unit_digits;

using zelvo::text::append_utf8;
using zelvo::text::next_utf8;

namespace {

constexpr std::size_t shown_characters = 40;

bool needs_escape(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || (c >= 0xD800 && c <= 0xDFFF);
}

// \u and four digits, \x and two: upper-case hexadecimal.
template <typename Text>
void put_hex(Text& out, std::string_view lead, unsigned value, int digits) {
  out.put(lead);
  char hex[4];
  for (int k = 0; k < digits; ++k) hex[k] = "0123456789ABCDEF"[(value >> (4 * (digits - 1 - k))) & 0xF];
  out.put(std::string_view(hex, static_cast<std::size_t>(digits)));
}

// c as a quoted text shows it; written is its UTF-8.
template <typename Text>
void put_escaped(Text& out, char32_t c, std::string_view written) {
  if (c == U'"' || c == U'\\') {
    out.put("\\");
    out.put(written);
    return;
  }
  if (!needs_escape(c)) {
    out.put(written);
    return;
  }
  put_hex(out, "\\u", static_cast<unsigned>(c), 4);
}

// A byte that stands for itself in a quoted text: ASCII that needs no escape.
bool plain_byte(char b) {
  const auto c = static_cast<unsigned char>(b);
  return c < 0x80 && c != '"' && c != '\\' && !needs_escape(c);
}

// A user's text, quoted: at most shown_characters of it, runs of plain
// ASCII (the usual text) put at once.
template <typename Text>
void put_quoted(Text& out, std::string_view text) {
  out.put("\"");
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (shown == shown_characters) {
      out.put("…");
      break;
    }
    const std::size_t last = std::min(text.size(), i + (shown_characters - shown));
    std::size_t end = i;
    while (end < last && plain_byte(text[end])) ++end;
    if (end > i) {
      out.put(text.substr(i, end - i));
      shown += end - i;
      i = end;
      continue;
    }
    const std::size_t start = i;
    if (const std::optional<char32_t> c = next_utf8(text, i)) {
      put_escaped(out, *c, text.substr(start, i - start));
      ++shown;
      continue;
    }
    // Bytes that are not UTF-8 are shown as what they are.
    for (std::size_t k = start; k < i && shown < shown_characters; ++k, ++shown) {
      put_hex(out, "\\x", static_cast<unsigned char>(text[k]), 2);
    }
  }
  out.put("\"");
}

// In plain digits, as an entry is typed ("430000000", never "4.3e+08"),
// where that is readable: from 10^-6 up to 10^21, as JavaScript draws the
// line; in the shortest form beyond (1e-07, 1e+21).
std::string number(double value) {
  const double size = std::abs(value);
  return size == 0 || (size >= 1e-6 && size < 1e21) ? plain_number(value) : shortest_number(value);
}

// number(value), put straight after out's text.
template <typename Integer>
void append_integer(std::string& out, Integer value) {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, written.ptr);
}

// A message's text put straight after a string's.
class AppendedText {
 public:
  explicit AppendedText(std::string& out) : out_(out) {}
  void put(std::string_view part) { out_ += part; }
  template <typename Integer>
  void put_integer(Integer value) {
    append_integer(out_, value);
  }
  // number(value); a whole number, the usual one, with no text of its own.
  // Zero is left to number, which keeps a negative zero's sign.
  void put_number(double value) {
    if (whole(value)) {
      put_integer(static_cast<std::int64_t>(value));
    } else {
      out_ += number(value);
    }
  }
  static bool whole(double value) { return value != 0 && std::abs(value) < 1e15 && value == std::trunc(value); }

 private:
  std::string& out_;
};

void append_band(std::string& out) {
  append_integer(out, std::int64_t{band_low_khz});
  out += "–";
  append_integer(out, std::int64_t{band_high_khz});
  out += " kHz";
}

std::string band() {
  std::string text;
  append_band(text);
  return text;
}

// The character a code's fault is at, quoted.
std::string character_shown(const CodeFault& fault) {
  std::string written;
  append_utf8(written, fault.character);
  std::string shown = "\"";
  AppendedText text(shown);
  put_escaped(text, fault.character, written);
  return shown + "\"";
}

}  // namespace

template <typename Text>
void put_value(Text& out, Quoted value) {
  put_quoted(out, value.text);
}

namespace {

// A value of a message said once (all but a long list's), made its text as
// the message writes it: one filler then puts them all in, rather than a
// filler made for each message and each kind of value, which took the
// page's module 5 KB.
class Value {
 public:
  Value(std::string_view text) : text_(text) {}
  Value(const std::string& text) : text_(text) {}
  Value(std::signed_integral auto value) : text_(std::to_string(std::int64_t{value})) {}
  Value(std::unsigned_integral auto value) : text_(std::to_string(std::uint64_t{value})) {}
  Value(Quoted value) : text_(quoted_utf8(value.text)) {}
  Value(Number value) { AppendedText(text_).put_number(value.value); }
  std::string_view text() const { return text_; }

 private:
  std::string text_;
};

std::string filled_text(Language language, std::string_view chinese, std::initializer_list<Value> values) {
  std::vector<std::string_view> texts;
  texts.reserve(values.size());
  for (const Value& value : values) texts.push_back(value.text());
  return filled_values(words(language, chinese), texts);
}

// A text of language with its values put in, as a string.
template <typename... Values>
std::string filled_text(Language language, std::string_view chinese, const Values&... values) {
  return filled_text(language, chinese, {Value(values)...});
}

}  // namespace

std::string_view entry_name(Language language, Kind kind) {
  return words(language, kind == Kind::receive ? "接收频率" : "发射频率");
}
std::string_view kind_name(Language language, Kind kind) {
  return words(language, kind == Kind::receive ? "接收" : "发射");
}

std::string quoted_utf8(std::string_view text) {
  std::string out;
  AppendedText appended(out);
  put_quoted(appended, text);
  return out;
}

namespace {

// A short message's text gathered on the stack, to be put after a string's
// in one append: each of a long list's many messages takes one. A part that
// would not fit, or a number that is not whole, leaves it failed.
class ShortText {
 public:
  void put(std::string_view part) { put_known(part); }
  // A part of a length known where it is put (a pattern's own words, by
  // put_fixed), put in there. The parts are short (a pattern's words
  // between its values, a few bytes to a few dozen), so they are copied in
  // moves of eight bytes or less, the last ones overlapping, rather than in
  // a call to memmove each: 30 % of a long list's messages' time otherwise.
  [[gnu::always_inline]] void put_known(std::string_view part) {
    const std::size_t n = part.size();
    if (n > bytes_.size() - size_) {
      failed_ = true;
      return;
    }
    const char* from = part.data();
    char* to = bytes_.data() + size_;
    if (n >= 8) {
      for (std::size_t k = 0; k + 8 <= n; k += 8) std::memcpy(to + k, from + k, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
    size_ += n;
  }
  template <typename Integer>
  [[gnu::always_inline]] void put_integer(Integer value) {
    const auto written = std::to_chars(bytes_.data() + size_, bytes_.data() + bytes_.size(), value);
    if (written.ec != std::errc()) {
      failed_ = true;
      return;
    }
    size_ = static_cast<std::size_t>(written.ptr - bytes_.data());
  }
  void put_number(double value) {
    if (AppendedText::whole(value)) {
      put_integer(static_cast<std::int64_t>(value));
    } else {
      failed_ = true;
    }
  }
  void fail() { failed_ = true; }
  bool failed() const { return failed_; }
  std::string_view text() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 512> bytes_;  // a quoted channel's 40 characters with room to spare
  std::size_t size_ = 0;
  bool failed_ = false;
};

// The texts a long list may say of many rows, which RowWords reads once:
// where a row stands, without and with its channel, and the two refusals
// of a number, outside the band or off the step.
constexpr std::array<std::string_view, 4> row_texts = {
    "第 {0} 行：",
    "第 {0} 行（信道 {1}）：",
    "{0} {1} kHz 不在 {2}–{3} kHz 的频段内",
    "{0} {1} kHz 不在 {2} kHz 的步进上，最近的可用频率是 {3} kHz 和 {4} kHz",
};

// The same in the program's own words, read at compile time.
constexpr ReadPattern chinese_place = read_pattern(row_texts[0]);
constexpr ReadPattern chinese_place_with_channel = read_pattern(row_texts[1]);
constexpr ReadPattern chinese_outside_band = read_pattern(row_texts[2]);
constexpr ReadPattern chinese_off_step = read_pattern(row_texts[3]);

// A read pattern filled; one too long to read leaves out failed, for the
// row to be said the slow way (numbered_refusal_text, place_text).
template <typename... Values>
void put_row_text(ShortText& out, const ReadPattern& read, const Values&... values) {
  if (read.whole) {
    put_read(out, read, values...);
  } else {
    out.fail();
  }
}

// The two refusals a long list may say of many rows: a number outside the
// band or off the step. Only this fast path is filled by templates; the
// same words said once go through filled_text, whose one filler keeps the
// page's module small.
void put_numbered_refusal(ShortText& out, const RowWords& row, Kind kind, const Refusal& refusal) {
  const std::string_view name = row.entry_names[kind == Kind::receive ? 0 : 1];
  if (row.language == Language::chinese) {
    if (refusal.reason == Refusal::Reason::outside_band) {
      put_fixed<chinese_outside_band>(out, name, Number{refusal.value}, band_low_khz, band_high_khz);
    } else {
      put_fixed<chinese_off_step>(out, name, Number{refusal.value}, step_khz, refusal.below_khz, refusal.above_khz);
    }
    return;
  }
  if (refusal.reason == Refusal::Reason::outside_band) {
    put_row_text(out, row.outside_band, name, Number{refusal.value}, band_low_khz, band_high_khz);
    return;
  }
  put_row_text(out, row.off_step, name, Number{refusal.value}, step_khz, refusal.below_khz, refusal.above_khz);
}

// The same said once: a single entry's, or a row's that put_numbered_refusal
// could not put (a number that is not whole, a text too long).
std::string numbered_refusal_text(Language language, std::string_view name, const Refusal& refusal) {
  if (refusal.reason == Refusal::Reason::outside_band) {
    return filled_text(language, row_texts[2], name, Number{refusal.value}, band_low_khz, band_high_khz);
  }
  return filled_text(language, row_texts[3], name, Number{refusal.value}, step_khz, refusal.below_khz,
                     refusal.above_khz);
}

// Where a problem stands, as a technician finds it: the file's line, and
// the row's channel where the list names its channels.
void put_place(ShortText& out, const RowWords& row, std::uint64_t line, std::string_view channel) {
  if (row.language == Language::chinese) {
    if (channel.empty()) {
      put_fixed<chinese_place>(out, line);
    } else {
      put_fixed<chinese_place_with_channel>(out, line, Quoted{channel});
    }
    return;
  }
  if (channel.empty()) {
    put_row_text(out, row.place, line);
  } else {
    put_row_text(out, row.place_with_channel, line, Quoted{channel});
  }
}

// The same said once, where put_place could not put it.
std::string place_text(Language language, std::uint64_t line, std::string_view channel) {
  if (channel.empty()) return filled_text(language, row_texts[0], line);
  return filled_text(language, row_texts[1], line, Quoted{channel});
}

// A refusal put after out's text.
void append_refusal(std::string& out, Language language, Kind kind, const Refusal& refusal, std::string_view entry) {
  const std::string_view name = entry_name(language, kind);
  switch (refusal.reason) {
    case Refusal::Reason::no_number:
      if (entry.empty()) {
        out += filled_text(language, "{0}为空，应为以 kHz 为单位的数字", name);
        return;
      }
      out += filled_text(language, "{0} {1} 不以数字开头，应为以 kHz 为单位的数字", name, Quoted{entry});
      return;
    case Refusal::Reason::too_large:
      out += filled_text(language, "{0} {1} 太大，无法读作数字", name, Quoted{entry});
      return;
    case Refusal::Reason::outside_band:
    case Refusal::Reason::off_step:
      out += numbered_refusal_text(language, name, refusal);
      return;
  }
  out += name;
}

}  // namespace

namespace {

// A pattern with the values that never change put in, the others left as
// they were: "{0} {1} kHz 不在 400000–520000 kHz 的频段内".
class KeptPattern {
 public:
  explicit KeptPattern(std::string& out) : out_(out) {}
  void put(std::string_view text) {
    for (const char c : text) {
      out_ += c;
      if (c == '{' || c == '}') out_ += c;
    }
  }

 private:
  std::string& out_;
};

std::string with_constants(std::string_view pattern, std::initializer_list<std::int32_t> constants) {
  std::string out;
  KeptPattern kept(out);
  put_pattern(kept, pattern, [&](std::size_t index) {
    if (index < constants.size() && constants.begin()[index] >= 0) {
      out += std::to_string(constants.begin()[index]);
    } else {
      out += '{';
      out += static_cast<char>('0' + index);
      out += '}';
    }
  });
  return out;
}

}  // namespace

// The constants -1 stand for the values a row gives.
RowWords::RowWords(Language chosen)
    : language(chosen),
      entry_names{entry_name(chosen, Kind::receive), entry_name(chosen, Kind::transmit)},
      outside_band_text(with_constants(words(chosen, row_texts[2]), {-1, -1, band_low_khz, band_high_khz})),
      off_step_text(with_constants(words(chosen, row_texts[3]), {-1, -1, step_khz})),
      place(read_pattern(words(chosen, row_texts[0]))),
      place_with_channel(read_pattern(words(chosen, row_texts[1]))),
      outside_band(read_pattern(outside_band_text)),
      off_step(read_pattern(off_step_text)) {}

void append_refusal_message(std::string& out, Language language, Kind kind, const Refusal& refusal,
                            std::string_view entry) {
  append_refusal(out, language, kind, refusal, entry);
}

std::string refusal_message(Language language, Kind kind, const Refusal& refusal, std::string_view entry) {
  std::string text;
  append_refusal_message(text, language, kind, refusal, entry);
  return text;
}

std::string decoded_text(Language language, const Decoding& decoding) {
  return std::string(kind_name(language, decoding.kind)) + ' ' + std::to_string(decoding.frequency_khz) + " kHz";
}

std::string code_fault_message(Language language, std::string_view code, const Decoding& decoding) {
  const Quoted given{code};
  if (!decoding.fault) return filled_text(language, "代码 {0} ", given);
  const CodeFault& fault = *decoding.fault;
  switch (fault.reason) {
    case CodeFault::Reason::wrong_length:
      return filled_text(language, "代码 {0} 有 {1} 个字符，应为 8 个", given, fault.length);
    case CodeFault::Reason::no_ff:
      return filled_text(language, "代码 {0} 第 {1} 个字符 {2} 应为 \"F\"：代码以 \"FF\" 开头", given, fault.position,
                         character_shown(fault));
    case CodeFault::Reason::bad_kind_digit:
      return filled_text(language, "代码 {0} 第 {1} 个字符 {2} 不是类别位，应为 \"5\"（接收）或 \"6\"（发射）", given,
                         fault.position, character_shown(fault));
    case CodeFault::Reason::seventh_not_zero:
      return filled_text(language, "代码 {0} 第 {1} 个字符 {2} 应为 \"0\"", given, fault.position,
                         character_shown(fault));
    case CodeFault::Reason::placeholder:
      return filled_text(language, "代码 {0} 是{1}被拒绝时的占位代码，不代表任何频率", given,
                         entry_name(language, decoding.kind));
    case CodeFault::Reason::not_hexadecimal:
      return filled_text(language, "代码 {0} 第 {1} 个字符 {2} 不是十六进制数字（0–9、A–F）", given, fault.position,
                         character_shown(fault));
    case CodeFault::Reason::outside_band:
      return filled_text(language, "代码 {0} 表示{1} {2} kHz（{3} 个步进），不在 {4}–{5} kHz 的频段内", given,
                         entry_name(language, decoding.kind), decoding.frequency_khz, decoding.steps, band_low_khz,
                         band_high_khz);
  }
  return filled_text(language, "代码 {0} ", given);
}

namespace {

std::string line_prefix(Language language, std::uint64_t line) { return filled_text(language, row_texts[0], line); }

std::string_view unit_name(Unit unit) { return unit == Unit::mhz ? "MHz" : "kHz"; }

std::string unreadable_number_message(Language language, std::string_view column, std::string_view text,
                                      const MhzReading& reading) {
  const std::string_view unit = unit_name(reading.unit);
  switch (reading.outcome) {
    case MhzReading::Outcome::empty:
      return filled_text(language, "{0} 为空，应为以 {1} 为单位的数字", column, unit);
    case MhzReading::Outcome::too_precise:
      return filled_text(language, "{0} {1} 超过 {2} 位小数（{3} 精确到 1 Hz）", column, Quoted{text},
                         unit_decimals(reading.unit), unit);
    case MhzReading::Outcome::too_large:
      return filled_text(language, "{0} {1} 太大，{2} 的整数部分最多 {3} 位", column, Quoted{text}, unit,
                         unit_digits(reading.unit));
    case MhzReading::Outcome::not_a_number:
    case MhzReading::Outcome::hertz:
      break;
  }
  return filled_text(language, "{0} {1} 不是以 {2} 为单位的数字（数字，最多一个小数点或逗号）", column, Quoted{text},
                     unit);
}

std::string row_problem_text(Language language, const RowProblem& problem) {
  const std::string_view column = problem.column;
  const Quoted cell{problem.cell};
  switch (problem.kind) {
    case RowProblem::Kind::missing_cell:
      return filled_text(language, "没有 {0} 一栏（这一行只有 {1} 栏）", column, problem.cells);
    case RowProblem::Kind::cut_cell:
      return filled_text(language, "{0} 一栏超过 {1} 个字节，不能是频率", column, CsvReader::field_limit);
    case RowProblem::Kind::unreadable_number:
      return unreadable_number_message(language, problem.column, problem.cell, problem.number);
    case RowProblem::Kind::unknown_duplex:
      return filled_text(language, "{0} {1} 无法识别，应为 {2}", column, cell,
                         duplex_values_text(language, problem.off));
    case RowProblem::Kind::refused:
      return refusal_message(language, problem.entry, problem.refusal, problem.cell);
    case RowProblem::Kind::looks_like_mhz:
      if (problem.other) {
        const std::string khz = decimal_text(*problem.other, Unit::khz);
        return filled_text(language,
                           "{0} {1} 以 kHz 读不在 {2} 的频段内；它看来是以 MHz 为单位的（{3} MHz 即 {4} kHz），应写作 "
                           "{4}，或在数字后写上单位 MHz",
                           column, cell, band(), decimal_text(*problem.other, Unit::mhz), khz);
      }
      return filled_text(language,
                         "{0} {1} 以 kHz 读不在 {2} 的频段内；它看来是以 MHz 为单位的，应换算成 kHz，或在数字后写上单位 "
                         "MHz",
                         column, cell, band());
    case RowProblem::Kind::looks_like_khz: {
      const std::int64_t hertz = problem.other.value_or(0);
      return filled_text(language,
                         "{0} {1} 以 MHz 读不在 {2} 的频段内；它看来是以 kHz 为单位的（{3} kHz 即 {4} MHz），应写作 {4}，"
                         "或在数字后写上单位 kHz",
                         column, cell, band(), decimal_text(hertz, Unit::khz), decimal_text(hertz, Unit::mhz));
    }
    case RowProblem::Kind::open_quote:
      // The prefix has said the row's line; a quote that opened further on
      // says its own.
      if (problem.quote_line == problem.line) return std::string(words(language, "引号直到文件末尾都没有闭合"));
      return filled_text(language, "第 {0} 行的引号直到文件末尾都没有闭合", problem.quote_line);
  }
  return std::string(column);
}

// A list's items as language writes them: "a、b" or "a, b".
std::string_view list_comma(Language language) { return words(language, "、"); }

// A role's name in a message, with the cell read for it.
std::string found_text(Language language, const HeaderProblem& problem) {
  std::string text;
  for (const auto& [role, cell] : problem.found) {
    if (!text.empty()) text += list_comma(language);
    text += filled_text(language, "{0}栏 {1}", role_name(language, role), Quoted{cell.text});
  }
  return text;
}

std::string missing_text(Language language, const HeaderProblem& problem) {
  std::string text;
  for (const ColumnRole role : problem.missing) {
    text += text.empty() ? "" : list_comma(language);
    if (problem.format == ListFormat::chirp) {
      const std::size_t k = role == ColumnRole::frequency ? 0 : role == ColumnRole::duplex ? 1 : 2;
      text += lists::chirp_columns[k];
    } else {
      text += role_name(language, role);
    }
  }
  return text;
}

// What the header holds: its cells, or a long one's that look like a
// column that is read, and the names it may have meant.
std::string cells_text(Language language, const HeaderProblem& problem) {
  std::string text = filled_text(language, "；表头有 {0} 栏，以 {1} 分隔", problem.cell_count,
                                 Quoted{std::string_view(&problem.separator, 1)});
  if (!problem.every_cell) {
    text += words(language, problem.cells.empty() ? "，没有一栏像频率、双工或偏移栏" : "，像频率、双工或偏移栏的有");
  }
  if (!problem.cells.empty()) text += words(language, "：");
  for (std::size_t i = 0; i < problem.cells.size(); ++i) {
    if (i > 0) text += list_comma(language);
    text += quoted_utf8(problem.cells[i].text);
    if (!problem.every_cell) text += filled_text(language, "（第 {0} 栏）", problem.cells[i].column + 1);
  }
  for (const auto& [cell, name] : problem.closest) {
    text += filled_text(language, "；{0} 是不是 {1}？", Quoted{cell.text}, Quoted{name});
  }
  return text;
}

}  // namespace

namespace {

// Why a row was refused, after where it stands.
void append_why(std::string& out, Language language, const RowProblem& problem) {
  if (problem.kind == RowProblem::Kind::refused) {
    append_refusal(out, language, problem.entry, problem.refusal, problem.cell);
  } else {
    out += row_problem_text(language, problem);
  }
}

}  // namespace

void append_row_problem_message(std::string& out, const RowWords& row, const RowProblem& problem) {
  // The one a long list may say of many rows, a numbered refusal, in one
  // append; every row's place too.
  const bool numbered = problem.kind == RowProblem::Kind::refused &&
                        (problem.refusal.reason == Refusal::Reason::outside_band ||
                         problem.refusal.reason == Refusal::Reason::off_step);
  ShortText text;
  put_place(text, row, problem.line, problem.channel);
  if (numbered) put_numbered_refusal(text, row, problem.entry, problem.refusal);
  if (text.failed()) {
    out += place_text(row.language, problem.line, problem.channel);
  } else {
    out += text.text();
    if (numbered) return;
  }
  append_why(out, row.language, problem);
}

// A row's problem said on its own (the page says each row as it comes):
// by the one filler, without the long list's fast path, which says the same.
std::string row_problem_message(Language language, const RowProblem& problem) {
  std::string text = place_text(language, problem.line, problem.channel);
  append_why(text, language, problem);
  return text;
}

std::string header_problem_message(Language language, const HeaderProblem& problem) {
  switch (problem.kind) {
    case HeaderProblem::Kind::no_header:
      return std::string(words(language, "没有表头：列表的第一行应为栏名"));
    case HeaderProblem::Kind::too_far:
      return std::string(words(language, "在开头 1 MiB 之内没有找到完整的表头"));
    case HeaderProblem::Kind::missing_columns:
    case HeaderProblem::Kind::no_columns:
    case HeaderProblem::Kind::duplicate:
    case HeaderProblem::Kind::lone_code:
      break;
  }
  std::string text = line_prefix(language, problem.line);
  switch (problem.kind) {
    case HeaderProblem::Kind::missing_columns:
      if (problem.format == ListFormat::chirp) {
        text += filled_text(language, "表头以 Location 开头（CHIRP 导出），但缺少 {0} 栏", missing_text(language, problem));
      } else if (problem.missing.size() == 1 && problem.missing.front() == ColumnRole::transmit) {
        text += filled_text(language, "表头有{0}，但缺少{1}栏（或者双工栏和偏移栏）", found_text(language, problem),
                            missing_text(language, problem));
      } else {
        text += filled_text(language, "表头有{0}，但缺少{1}栏", found_text(language, problem),
                            missing_text(language, problem));
      }
      break;
    case HeaderProblem::Kind::no_columns:
      text += filled_text(language, "表头里没有可读的频率栏。可读的栏有：{0}", columns_read_text(language));
      break;
    case HeaderProblem::Kind::duplicate: {
      const auto& [first, second] = problem.twice;
      const bool same = std::equal(first.text.begin(), first.text.end(), second.text.begin(), second.text.end(),
                                   [](char a, char b) { return lists::ascii_lower(a) == lists::ascii_lower(b); });
      if (same) {
        text += filled_text(language, "表头有两栏 {0}（第 {1} 栏和第 {2} 栏），不知道该读哪一栏",
                            std::string_view(first.text), first.column + 1, second.column + 1);
      } else {
        text += filled_text(language, "表头有两栏都可读作{0}：{1}（第 {2} 栏）和 {3}（第 {4} 栏），不知道该读哪一栏",
                            role_name(language, problem.role.value_or(ColumnRole::frequency)), Quoted{first.text},
                            first.column + 1, Quoted{second.text}, second.column + 1);
      }
      break;
    }
    case HeaderProblem::Kind::lone_code:
      text += filled_text(language,
                          "表头有 {0} 栏而没有 {1} 栏：两栏应都有（再次编码时换上新代码），或都没有（加上这两栏）",
                          problem.code_columns[0], problem.code_columns[1]);
      break;
    case HeaderProblem::Kind::no_header:
    case HeaderProblem::Kind::too_far:
      break;
  }
  return text + cells_text(language, problem);
}

std::string odd_byte_message(Language language, std::string_view source, const OddByte& odd) {
  const std::string last = odd.last_line == 0 ? std::string(words(language, "没有一行是完整的"))
                                              : filled_text(language, "最后一个完整的行是第 {0} 行", odd.last_line);
  return filled_text(language,
                     "{0}是 UTF-16 列表，但字节数为奇数：末尾多出的一个字节不成字符，没有写出；{1}", source, last) +
         "\n";
}

std::string usage_error(Language language, std::string_view what) {
  return "zelvo-code: " + std::string(what) + "\n" + std::string(words(language, "用法见 zelvo-code --help")) + "\n";
}

std::string unknown_option_message(Language language, std::string_view option) {
  return filled_text(language, "未知的选项 {0}", Quoted{option});
}

std::string unknown_command_message(Language language, std::string_view command) {
  return filled_text(language, "未知的命令 {0}（命令有 decode、csv、table，或者给出 RX TX 两个频率）", Quoted{command});
}

std::string too_many_arguments_message(Language language, std::size_t count) {
  return filled_text(language, "参数太多：给出了 {0} 个，RX TX 只要两个频率（kHz）", count);
}

std::string extra_operands_message(Language language, std::string_view command) {
  if (command == "csv") return std::string(words(language, "csv 后面最多只能有一个文件"));
  return filled_text(language, "{0} 后面不接受参数", command);
}

std::string file_name(Language language, std::string_view name) {
  return filled_text(language, "文件 {0}", Quoted{name});
}

std::string_view version_text() { return "zelvo-code " ZELVO_VERSION "\n"; }

}  // namespace zelvo::messages
