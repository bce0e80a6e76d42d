#include "zelvo/messages/language.hpp"

#include <cstddef>
#include <optional>
#include <string_view>

namespace zelvo::messages {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The language code of a locale name or tag: "zh" of "zh_CN.UTF-8@x",
// "en" of "en-GB".
std::string_view language_code(std::string_view name) {
  return name.substr(0, name.find_first_of("_-.@"));
}

// A name that is the C locale under one of its spellings, with or without
// a codeset or modifier: the program's own words.
bool c_locale(std::string_view name) {
  const std::string_view code = name.substr(0, name.find_first_of(".@"));
  return code == "C" || code == "POSIX";
}

// The language a name stands for, where it is one we have.
std::optional<Language> ours(std::string_view name) {
  const std::string_view code = language_code(name);
  if (same_letters(code, "zh")) return Language::chinese;
  if (same_letters(code, "en")) return Language::english;
  return std::nullopt;
}

}  // namespace

Language language_from_locale(std::string_view lc_all, std::string_view lc_messages, std::string_view lang,
                              std::string_view language_list) {
  const std::string_view locale = !lc_all.empty() ? lc_all : !lc_messages.empty() ? lc_messages : lang;
  if (locale.empty() || c_locale(locale)) return Language::chinese;
  while (!language_list.empty()) {
    const std::size_t end = language_list.find(':');
    const std::string_view entry = language_list.substr(0, end);
    language_list = end == std::string_view::npos ? std::string_view() : language_list.substr(end + 1);
    // gettext stops at C in the list and gives the original texts.
    if (c_locale(entry)) return Language::chinese;
    if (const std::optional<Language> language = ours(entry)) return *language;
  }
  return ours(locale).value_or(Language::english);
}

Language language_from_windows(std::uint16_t ui_language) {
  // The primary language is the LANGID's low ten bits; LANG_CHINESE is 4,
  // simplified and traditional alike.
  constexpr std::uint16_t lang_chinese = 0x04;
  return (ui_language & 0x3FF) == lang_chinese ? Language::chinese : Language::english;
}

Language language_from_browser(std::span<const std::string_view> tags) {
  if (tags.empty()) return Language::chinese;
  for (const std::string_view tag : tags) {
    if (const std::optional<Language> language = ours(tag)) return *language;
  }
  return Language::english;
}

}  // namespace zelvo::messages
