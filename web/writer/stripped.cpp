#include "stripped.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace zelvo::web {
namespace {

bool is_layout_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_line_end(char c) { return c == '\n' || c == '\r'; }
bool is_word_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' ||
         u >= 0x80;
}

// Reads the text once from the front, copying what is kept to out.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool done() const { return at_ >= text_.size(); }
  char peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
  bool ahead_is(std::string_view s) const { return text_.substr(at_).starts_with(s); }
  // The same, in capitals or small letters alike (s in small ones).
  bool ahead_is_word(std::string_view s) const {
    if (text_.size() - at_ < s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char c = text_[at_ + i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != s[i]) return false;
    }
    return true;
  }
  void copy(std::size_t count = 1) {
    count = std::min(count, text_.size() - at_);
    out.append(text_.substr(at_, count));
    at_ += count;
  }

  // Skips blanks and comments ("//" ones too in a script), and writes one
  // line break for them if they held one, else one space; none at the
  // start or the end. False when a "/*" is never closed.
  bool gap(bool line_comments) {
    const std::size_t start = at_;
    bool line_break = false;
    while (!done()) {
      if (is_layout_space(peek())) {
        line_break = line_break || is_line_end(peek());
        ++at_;
      } else if (ahead_is("/*")) {
        const std::size_t end = text_.find("*/", at_ + 2);
        if (end == std::string_view::npos) return false;
        line_break = line_break || text_.substr(at_, end - at_).find_first_of("\n\r") != std::string_view::npos;
        at_ = end + 2;
      } else if (line_comments && ahead_is("//")) {
        // To the line end, which the next round reads as a blank.
        while (!done() && !is_line_end(peek()) && !ahead_is("\u2028") && !ahead_is("\u2029")) ++at_;
        if (!done() && !is_line_end(peek())) {
          line_break = true;
          at_ += std::string_view("\u2028").size();
        }
      } else {
        break;
      }
    }
    if (at_ != start && !out.empty() && !done()) out += line_break ? '\n' : ' ';
    return true;
  }

  // A backslash and what it escapes, both kept; a line end after it is a
  // line continuation in a string, one with its "\r\n".
  void escape() {
    copy(ahead_is("\\\r\n") ? 3 : 2);
  }

  // A string from its opening quote to its closing one. False when it is
  // never closed on its line.
  bool quoted() {
    const char quote = peek();
    copy();
    while (!done()) {
      const char c = peek();
      if (c == '\\') {
        escape();
      } else if (is_line_end(c)) {
        return false;
      } else {
        copy();
        if (c == quote) return true;
      }
    }
    return false;
  }

  std::string out;

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Whether a "/" after what has been kept starts a regular expression rather
// than divides: it does where a value is expected, after an operator, an
// opening bracket, a keyword, or nothing.
bool regex_may_start(const std::string& kept) {
  const std::size_t last = kept.find_last_not_of(" \n");
  if (last == std::string::npos) return true;
  const char c = kept[last];
  if (c == ')' || c == ']' || c == '\'' || c == '"' || c == '`') return false;
  if ((c == '+' || c == '-') && last > 0 && kept[last - 1] == c) return false;  // a++ / 2
  if (!is_word_char(c)) return true;
  std::size_t first = last;
  while (first > 0 && is_word_char(kept[first - 1])) --first;
  const std::string_view word = std::string_view(kept).substr(first, last + 1 - first);
  constexpr std::array<std::string_view, 14> before_value = {"return", "typeof", "instanceof", "in",   "of",
                                                             "new",    "delete", "void",       "throw", "case",
                                                             "do",     "else",   "yield",      "await"};
  return std::ranges::find(before_value, word) != before_value.end();
}

// A regular expression from its opening "/" to its closing one; its flags
// are read as a word after it. False when a line end comes first.
bool regex(Reader& in) {
  in.copy();
  bool in_class = false;
  while (!in.done()) {
    const char c = in.peek();
    if (is_line_end(c)) return false;
    if (c == '\\') {
      if (is_line_end(in.peek(1))) return false;
      in.copy(2);
      continue;
    }
    in.copy();
    if (c == '[') in_class = true;
    if (c == ']') in_class = false;
    if (c == '/' && !in_class) return true;
  }
  return false;
}

// How a piece of a template literal ends.
enum class TemplateEnd { closed, substitution, unterminated };

// A template literal's text from its "`" (or the "}" that ends a
// substitution) to its closing "`" or the next "${".
TemplateEnd template_text(Reader& in) {
  in.copy();
  while (!in.done()) {
    if (in.peek() == '\\') {
      in.copy(2);
    } else if (in.ahead_is("${")) {
      in.copy(2);
      return TemplateEnd::substitution;
    } else {
      const char c = in.peek();
      in.copy();
      if (c == '`') return TemplateEnd::closed;
    }
  }
  return TemplateEnd::unterminated;
}

std::optional<std::string> finished(Reader& in) {
  if (!in.out.empty()) in.out += '\n';
  return std::move(in.out);
}

}  // namespace

std::optional<std::string> stripped_script(std::string_view script) {
  Reader in(script);
  // For each template substitution being read, the braces opened in it.
  std::vector<int> open_braces;
  for (;;) {
    if (!in.gap(true)) return std::nullopt;
    if (in.done()) break;
    const char c = in.peek();
    if (c == '\'' || c == '"') {
      if (!in.quoted()) return std::nullopt;
    } else if (c == '`' || (c == '}' && !open_braces.empty() && open_braces.back() == 0)) {
      if (c == '}') open_braces.pop_back();
      const TemplateEnd end = template_text(in);
      if (end == TemplateEnd::unterminated) return std::nullopt;
      if (end == TemplateEnd::substitution) open_braces.push_back(0);
    } else if (c == '/' && regex_may_start(in.out)) {
      if (!regex(in)) return std::nullopt;
    } else if (c == '\\') {
      in.escape();
    } else {
      if (!open_braces.empty() && c == '{') ++open_braces.back();
      if (!open_braces.empty() && c == '}') --open_braces.back();
      in.copy();
    }
  }
  if (!open_braces.empty()) return std::nullopt;
  return finished(in);
}

std::optional<std::string> stripped_style(std::string_view style) {
  Reader in(style);
  for (;;) {
    if (!in.gap(false)) return std::nullopt;
    if (in.done()) break;
    const char c = in.peek();
    if (c == '\'' || c == '"') {
      if (!in.quoted()) return std::nullopt;
    } else if (c == '\\') {
      in.escape();
    } else if (in.ahead_is_word("url(")) {
      // An address without quotes is kept whole: "//" and "/*" may stand in it.
      in.copy(4);
      while (!in.done() && in.peek() != ')' && in.peek() != '"' && in.peek() != '\'') in.copy();
    } else {
      in.copy();
    }
  }
  return finished(in);
}

}  // namespace zelvo::web
