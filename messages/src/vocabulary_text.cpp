/*
 * Turns the tables in zelvo::lists (header words, column names, duplex values, CHIRP columns,
 * export examples) into text for people: the help text, two descriptions for messages, Markdown
 * tables and man page entries. Each public function picks a Style and hands it to small helpers
 * such as words_of and names_of, which scan a table in its own order and join what matches. Help
 * and messages take their sentences from words and filled by Chinese text, while the Markdown and
 * roff functions hold their sentences here. The functions share only constants, so they may be
 * called in any order.
 */
#include "vocabulary_text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "zelvo/lists/vocabulary.hpp"
#include "zelvo/messages/catalogue.hpp"
#include "zelvo/messages/messages.hpp"
#include "zelvo/text/text_encoding.hpp"

namespace zelvo::messages {

using lists::ColumnName;
using lists::ColumnRole;
using lists::Duplex;
using lists::HeaderWord;
using lists::Unit;
using lists::WordMeaning;

namespace {

// How each document writes a word, a list and a few set phrases.
struct Style {
  std::string_view open, close;  // around a word
  // comma joins words of one meaning and or_word joins whole alternatives. The optional pair
  // encloses a second word that may be left out; plus_word precedes one that must be there.
  std::string_view comma, or_word, optional_open, optional_close, plus_word;
  bool roff = false;  // "-" and "\\" escaped
};
// The roff flag is left out and so stays false: in the plain styles and in Markdown a word is
// copied unchanged.
constexpr Style chinese = {"", "", "、", "，或 ", "（可加 ", "）", " 加 "};
constexpr Style english = {"", "", ", ", "; or ", " (optionally with ", ")", " with "};
// How a language writes a list in plain text.
const Style& plain(Language language) { return language == Language::chinese ? chinese : english; }
constexpr Style markdown = {"`", "`", ", ", "; or ", " (optionally with ", ")", " with "};
constexpr Style roff = {"\\fB", "\\fR", ", ", "; or ", " (optionally with ", ")", " with ", true};
// "\\:" lets a line break after a Chinese comma, which has no blank after it.
constexpr Style roff_chinese = {"\\fB", "\\fR", "、\\:", "；或 ", "（可加 ", "）", " 加 ", true};

// A text as roff writes it: "-" and "\\" escaped, and for the English page,
// which stays ASCII, every other character as an escape.
std::string roff_text(std::string_view text, bool ascii_only = true) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // With ascii_only false, a Chinese character is copied byte by byte. None of its bytes can be
    // mistaken for "-" or a backslash, since all bytes of a multi-byte UTF-8 character are 0x80 or
    // above.
    if (c < 0x80 || !ascii_only) {
      if (text[i] == '-') out += '\\';
      if (text[i] == '\\') out += '\\';
      out += text[i++];
      continue;
    }
    // Read by the one UTF-8 rule; a broken sequence is written as U+FFFD.
    const char32_t code = zelvo::text::next_utf8(text, i).value_or(U'\uFFFD');
    // This branch has no step of its own for i: the loop goes on only because next_utf8 moves i
    // past what it read.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string digits;
    // The lowest four bits come first and each digit goes in at the front, so 频 (U+9891) collects
    // 1, 9, 8, 9 and is written \[u9891].
    for (char32_t v = code; v > 0; v >>= 4) digits.insert(digits.begin(), hex[v & 0xF]);
    out += "\\[u" + digits + "]";
  }
  return out;
}

// ascii_only matters only for a roff style. The style's own marks are added after escaping,
// otherwise the backslash in \fB would itself be escaped.
std::string word(const Style& style, std::string_view text, bool ascii_only) {
  return std::string(style.open) + (style.roff ? roff_text(text, ascii_only) : std::string(text)) +
         std::string(style.close);
}

// Gives an empty string when no word has the meaning. ascii_only is false by default here but true
// in roff_text, so a caller writing the English man page has to pass it.
std::string words_of(const Style& style, WordMeaning meaning, bool ascii_only = false) {
  std::string out;
  for (const HeaderWord& w : lists::header_words) {
    if (w.meaning != meaning) continue;
    if (!out.empty()) out += style.comma;
    out += word(style, w.text, ascii_only);
  }
  return out;
}

// A role's names: its words, and those that may or must go with them.
std::string names_of(const Style& style, ColumnRole role, bool ascii_only = false) {
  std::string out;
  // First words already written. A first word can stand in several entries of the table, and the
  // inner loop gathers them all at its first appearance, so later ones are skipped.
  std::vector<WordMeaning> done;
  for (const ColumnName& name : lists::column_names) {
    if (name.role != role) continue;
    bool seen = false;
    for (const WordMeaning m : done) seen = seen || m == name.first;
    if (seen) continue;
    done.push_back(name.first);
    bool alone = false;
    std::vector<WordMeaning> with;
    // Collects every second word that goes with this first one, and whether the first is also
    // listed without a second. That decides between "may" and "must" below.
    for (const ColumnName& other : lists::column_names) {
      if (other.role != role || other.first != name.first) continue;
      if (other.second) {
        with.push_back(*other.second);
      } else {
        alone = true;
      }
    }
    if (!out.empty()) out += style.or_word;
    out += words_of(style, name.first, ascii_only);
    // With entries A and A+B the result is "A (optionally with B)"; with A+B only, it is "A with
    // B". A and B here stand for all words of that meaning, joined by commas.
    for (const WordMeaning m : with) {
      out += alone ? style.optional_open : style.plus_word;
      out += words_of(style, m, ascii_only);
      if (alone) out += style.optional_close;
    }
  }
  return out;
}

std::string khz_words(const Style& style, bool ascii_only = false) {
  std::string out;
  for (const HeaderWord& w : lists::header_words) {
    // Words whose meaning is the unit itself are left out, even those for kHz, because the callers
    // list them separately through words_of.
    if (w.meaning == WordMeaning::unit || w.unit != Unit::khz) continue;
    if (!out.empty()) out += style.comma;
    out += word(style, w.text, ascii_only);
  }
  return out;
}

// The order in which the texts list the roles. It need not be the order of the enum.
constexpr std::array<ColumnRole, lists::column_role_count> roles = {
    ColumnRole::receive, ColumnRole::transmit, ColumnRole::frequency, ColumnRole::duplex, ColumnRole::offset};

// Indexed by the numeric value of ColumnRole, not by position in roles, so these must stay in the
// enum's order. They are also the texts that words is given for either language.
constexpr std::array<std::string_view, lists::column_role_count> role_names = {"接收频率", "发射频率", "频率", "双工",
                                                                               "偏移"};

// What a duplex value means, in each language.
std::string_view duplex_meaning(Duplex duplex, Language language) {
  // There is no default, so a compiler that warns about switches can point out an enumerator added
  // later. A value without a case gets the empty text after the switch.
  switch (duplex) {
    case Duplex::same:
      return words(language, "同频");
    case Duplex::plus:
      return words(language, "加偏移");
    case Duplex::minus:
      return words(language, "减偏移");
    case Duplex::split:
      return words(language, "偏移即发射频率");
    case Duplex::off:
      return words(language, "不发射");
  }
  return {};
}

std::string_view duplex_meaning(Duplex duplex, bool in_english) {
  return duplex_meaning(duplex, in_english ? Language::english : Language::chinese);
}

// Duplex::off is left out on purpose: the word "off" means different things in different columns,
// so each text that uses this order adds it separately.
constexpr std::array<Duplex, 4> duplex_order = {Duplex::same, Duplex::plus, Duplex::minus, Duplex::split};

std::string duplex_values(const Style& style, Duplex duplex, bool ascii_only) {
  std::string out;
  for (const lists::DuplexWord& w : lists::duplex_words) {
    if (w.meaning != duplex) continue;
    if (!out.empty()) out += style.comma;
    // An empty cell is a value too. It is written as a pair of quotes, since otherwise only the
    // style's marks would show, or nothing at all in plain text.
    out += w.text.empty() ? std::string(style.open) + "\"\"" + std::string(style.close) : word(style, w.text, ascii_only);
  }
  return out;
}

// "off" by the columns it is read in, for each meaning it has.
std::string off_columns(const Style& style, Duplex meaning, bool ascii_only) {
  std::string out;
  for (const lists::DuplexOff& off : lists::duplex_off_by_column) {
    if (off.meaning != meaning) continue;
    if (!out.empty()) out += style.comma;
    out += word(style, off.column_word, ascii_only);
  }
  return out;
}

// The names come without the style's marks around them; vocabulary_readme, which wants backticks,
// builds its own list.
std::string chirp_names(std::string_view comma) {
  std::string out;
  for (std::size_t k = 0; k < lists::chirp_columns.size(); ++k) {
    out += (k > 0 ? std::string(comma) : "") + std::string(lists::chirp_columns[k]);
  }
  return out;
}

}  // namespace

std::string_view role_name(Language language, ColumnRole role) {
  return words(language, role_names[static_cast<std::size_t>(role)]);
}

// The parameter off is the meaning "off" has in the column at hand, chosen by the caller. The
// other values follow duplex_order, each group of quoted words followed by its meaning in
// brackets.
std::string duplex_values_text(Language language, Duplex off) {
  const std::string_view comma = words(language, "、");
  std::string out;
  for (const Duplex duplex : duplex_order) {
    if (!out.empty()) out += words(language, "，");
    bool first = true;
    for (const lists::DuplexWord& w : lists::duplex_words) {
      if (w.meaning != duplex) continue;
      if (!first) out += comma;
      first = false;
      out += quoted_utf8(w.text);
    }
    out += filled(language, "（{0}）", {duplex_meaning(duplex, language)});
  }
  return filled(language, "{0}或 {1}（{2}）", {out, quoted_utf8(lists::duplex_off), duplex_meaning(off, language)});
}

std::string columns_read_text(Language language) {
  const Style& style = plain(language);
  std::string names;
  for (std::size_t k = 0; k < roles.size(); ++k) {
    if (k > 0) names += words(language, "；");
    // A semicolon separates the roles because names_of already uses commas inside each one.
    names += filled(language, "{0} {1}", {role_name(language, roles[k]), names_of(style, roles[k])});
  }
  return filled(language,
                "接收频率和发射频率两栏；或者频率（或接收频率）、双工、偏移三栏。栏名由这些词组成，不分大小写和词序：{0}。"
                "单位写在括号里，如 rx (MHz)，或写作 {1} 一词；否则只由 {2} 组成的栏名为 kHz，其余为 MHz。第一栏为 Location "
                "时是 CHIRP 导出，只读 {3}",
                {names, words_of(style, WordMeaning::unit), khz_words(style), chirp_names(style.comma)});
}

namespace {

// Columns a text takes on a terminal: two for a character of the wide
// scripts (three bytes or more in UTF-8), one for any other.
std::size_t columns_of(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Continuation bytes are skipped, so each character counts once, by its lead byte. "频率 RX" is
    // 2 + 2 + 1 + 1 + 1 = 7 columns, though it has 9 bytes.
    if ((c & 0xC0) == 0x80) continue;
    columns += c >= 0xE0 ? 2 : 1;
  }
  return columns;
}

// A paragraph broken into lines of at most 80 columns, each after the
// first indented: at a blank, or after a Chinese comma or stop.
std::string wrapped(std::string_view text, std::string_view indent = "") {
  static constexpr std::size_t width = 80;
  static constexpr std::array<std::string_view, 4> breaks = {"、", "，", "；", "。"};
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    // The blank stays at the front of the next piece, so joining all pieces gives the text back
    // unchanged, and a line break has just that one blank to drop.
    if (text[i] == ' ') {
      pieces.push_back(text.substr(start, i - start));
      start = i;
      ++i;
      continue;
    }
    bool after_break = false;
    for (const std::string_view mark : breaks) {
      // The mark goes with the piece before it, so a break never puts it at the start of a line.
      // Stepping by bytes is enough: in UTF-8 a mark cannot match from the middle of another
      // character.
      if (text.substr(i).starts_with(mark)) {
        i += mark.size();
        after_break = true;
        break;
      }
    }
    if (after_break) {
      pieces.push_back(text.substr(start, i - start));
      start = i;
    } else {
      ++i;
    }
  }
  pieces.push_back(text.substr(start));
  std::string out;
  std::size_t line = 0;
  for (std::string_view piece : pieces) {
    // At column 78 the piece " kHz" would reach 82, so it moves to a new line without its blank. A
    // piece wider than the line is never split, and the test for line > 0 prevents an empty line
    // before the first piece.
    if (line > 0 && line + columns_of(piece) > width) {
      out += '\n';
      out += indent;
      line = columns_of(indent);
      if (piece.starts_with(' ')) piece.remove_prefix(1);
    }
    out += piece;
    line += columns_of(piece);
  }
  return out + "\n";
}


}  // namespace

std::string help_text(Language language) {
  const Style& style = plain(language);
  std::string out(words(language,
                        "用法：\n"
                        "  zelvo-code RX TX            接收频率 RX 和发射频率 TX（kHz）的频率代码，每行一个\n"
                        "  zelvo-code decode CODE...   每个代码一行：类别（接收或发射）和频率（kHz）\n"
                        "  zelvo-code csv [FILE|-]     给信道列表的每一行加上 rx_code 和 tx_code 两栏\n"
                        "  zelvo-code table            频段内每个 25 kHz 信道一行：频率、接收代码、发射代码\n"
                        "  zelvo-code --help           显示这段说明\n"
                        "  zelvo-code --version        显示版本\n"));
  out += '\n';
  out += words(language,
               "频段为 400000–520000 kHz，步进 25 kHz。被拒绝的频率得到占位代码 FF*5**0*（接收）\n"
               "或 FF*6**0*（发射），原因写到标准错误。\n");
  out += '\n';
  out += words(language,
               "csv 读取 FILE，没有 FILE 或 FILE 为 - 时读取标准输入。按栏名里的词认出各栏\n"
               "（不分大小写和词序）：\n");
  // Each role's name in a column of its own, wide enough for the widest.
  std::size_t width = 8;
  for (const ColumnRole role : roles) width = std::max(width, columns_of(role_name(language, role)));
  // Two blanks before the name, the name's column and one blank after it: continuation lines start
  // right under the first word. With a width of 8 that is 11 blanks.
  const std::string indent(2 + width + 1, ' ');
  for (const ColumnRole role : roles) {
    // Padded by terminal columns, not by bytes or characters, since a Chinese name has three bytes
    // but two columns for each character.
    std::string name(role_name(language, role));
    while (columns_of(name) < width) name += ' ';
    out += wrapped("  " + name + " " + names_of(style, role), indent);
  }
  out += wrapped(filled(language,
                        "读接收频率和发射频率两栏；没有发射频率栏时读频率（或接收频率）、双工、偏移三栏。第一栏为 Location "
                        "时是 CHIRP 导出，只读 {0}。",
                        {chirp_names(style.comma)}));
  // The whole duplex paragraph is gathered first and wrapped once, so that lines are filled across
  // the values.
  std::string duplex(words(language, "双工栏的值："));
  for (const Duplex value : duplex_order) {
    duplex += filled(language, "{0} {1}；", {duplex_values(style, value, false), duplex_meaning(value, language)});
  }
  duplex += filled(language, "off 在 {0} 栏里同频，在 {1} 栏里不发射。",
                   {off_columns(style, Duplex::same, false), off_columns(style, Duplex::off, false)});
  out += wrapped(duplex);
  out += wrapped(filled(language,
                        "单位写在栏名后的括号里，如 rx (MHz)、RX Frequency[MHz]，或写作 {0} 一词；否则只由 {1} 组成的栏名为 "
                        "kHz，其余为 MHz；格里数字后也可写 MHz 或 kHz。以 MHz 为单位的导出里，接收频率为空的行是空信道，"
                        "发射频率为空的行是只收信道。",
                        {words_of(style, WordMeaning::unit), khz_words(style)}));
  std::string examples;
  for (std::size_t k = 0; k < lists::export_examples.size(); ++k) {
    if (k > 0) examples += style.comma;
    examples += lists::export_examples[k].program;
  }
  out += wrapped(filled(language, "例如：{0}。", {examples}));
  // This text has its line breaks in it already and does not go through wrapped; a translation has
  // to bring its own.
  out += words(language,
               "栏以逗号、分号或制表符分隔；列表是 UTF-8，或带字节顺序标记的 UTF-16，按原样的\n"
               "分隔符和编码写回。以 # 开头而栏数不够一行的行和空行原样保留，不加代码。\n");
  out += '\n';
  out += words(language, "退出状态：0 每个频率都得到了代码；1 有频率被拒绝或代码有误；2 用法错误或文件无法读取。\n");
  return out;
}

std::string vocabulary_readme() {
  std::string out = "| column | its name | read |\n|---|---|---|\n";
  for (std::size_t k = 0; k < roles.size(); ++k) {
    out += "| " + std::string(role_name(Language::english, roles[k])) + " | " + names_of(markdown, roles[k]) + " | ";
    // Each role needs a case here: one without it would leave the last cell of its row empty.
    switch (roles[k]) {
      case ColumnRole::receive:
        out += "with the transmit column; where there is none, with a duplex and an offset column";
        break;
      case ColumnRole::transmit:
        out += "with the receive column";
        break;
      case ColumnRole::frequency:
        out += "as the receive frequency, with a duplex and an offset column";
        break;
      case ColumnRole::duplex:
        out += "with the offset, for the transmit frequency";
        break;
      case ColumnRole::offset:
        out += "with the duplex";
        break;
    }
    out += " |\n";
  }
  out += "\n| duplex value | transmit frequency |\n|---|---|\n";
  for (const Duplex duplex : duplex_order) {
    out += "| " + duplex_values(markdown, duplex, false) + " | " + std::string(duplex_meaning(duplex, true)) + " |\n";
  }
  // "off" gets one row with both meanings, each with the columns where it holds.
  out += "| `" + std::string(lists::duplex_off) + "` | " + std::string(duplex_meaning(Duplex::same, true)) + " in a " +
         off_columns(markdown, Duplex::same, false) + " column, " + std::string(duplex_meaning(Duplex::off, true)) +
         " in a " + off_columns(markdown, Duplex::off, false) + " column |\n";
  out += "\nA unit in brackets after the name, or one of the words " + words_of(markdown, WordMeaning::unit) +
         " in it, gives its cells' unit; else a name made only of " + khz_words(markdown) +
         " is in kHz (its cells read as the window reads an entry), any other in MHz. A list whose first column is `" +
         std::string(lists::chirp_first_column) + "` is a CHIRP export and reads ";
  for (std::size_t k = 0; k < lists::chirp_columns.size(); ++k) {
    out += (k > 0 ? ", " : "") + std::string("`") + std::string(lists::chirp_columns[k]) + "`";
  }
  out += " alone.\n\n| for example | header names read | unit |\n|---|---|---|\n";
  for (const lists::ExportExample& e : lists::export_examples) {
    out += "| " + std::string(e.program) + " | `" + std::string(e.columns) + "` | " +
           (e.unit == Unit::mhz ? "MHz" : "kHz") + " |\n";
  }
  return out;
}

// !in_chinese is passed on in two senses: as ascii_only, so that table words on the English page
// are escaped to ASCII, and as in_english for duplex_meaning.
std::string vocabulary_man(bool in_chinese) {
  const Style& style = in_chinese ? roff_chinese : roff;
  std::string out;
  for (std::size_t k = 0; k < roles.size(); ++k) {
    // .TP takes the next line as the tag and what follows as its indented text, so the name must
    // end its own line before the words begin.
    out += ".TP\n";
    out += std::string(role_name(in_chinese ? Language::chinese : Language::english, roles[k])) + "\n";
    out += names_of(style, roles[k], !in_chinese) + "\n";
  }
  out += ".TP\n";
  out += in_chinese ? "双工栏的值\n" : "duplex values\n";
  for (const Duplex duplex : duplex_order) {
    out += duplex_values(style, duplex, !in_chinese) + (in_chinese ? "：" : ": ") +
           std::string(duplex_meaning(duplex, !in_chinese)) + (in_chinese ? "；\n" : ";\n");
  }
  out += "\\fB" + std::string(lists::duplex_off) + (in_chinese ? "\\fR：" : "\\fR: ") + std::string(duplex_meaning(Duplex::same, !in_chinese)) +
         (in_chinese ? "（" : " in ") + off_columns(style, Duplex::same, !in_chinese) + (in_chinese ? " 栏），" : ", ") +
         std::string(duplex_meaning(Duplex::off, !in_chinese)) + (in_chinese ? "（" : " in ") +
         off_columns(style, Duplex::off, !in_chinese) + (in_chinese ? " 栏）。\n" : ".\n");
  out += ".TP\n";
  out += in_chinese ? "单位\n" : "units\n";
  out += (in_chinese ? "栏名后括号里的单位，或栏名里的 " : "A unit in brackets after the name, or the word ") +
         words_of(style, WordMeaning::unit, !in_chinese) +
         (in_chinese ? "；否则只由 " : "; else a name made only of ") + khz_words(style, !in_chinese) +
         (in_chinese ? " 组成的栏名为 kHz，其余为 MHz。\n" : " is in kHz, any other in MHz.\n");
  out += ".TP\n";
  out += in_chinese ? "例如\n" : "for example\n";
  // Counted by index because the last example ends with a full stop and the others with a
  // semicolon.
  for (std::size_t k = 0; k < lists::export_examples.size(); ++k) {
    const lists::ExportExample& e = lists::export_examples[k];
    out += roff_text(e.program, !in_chinese) + (in_chinese ? "：" : ": ") + roff_text(e.columns, !in_chinese) +
           (k + 1 < lists::export_examples.size() ? (in_chinese ? "；\n" : ";\n") : (in_chinese ? "。\n" : ".\n"));
  }
  return out;
}

}  // namespace zelvo::messages
