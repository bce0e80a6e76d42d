#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The two languages the tool speaks, and how the reader's is chosen from
// what the platform says. The caller reads the environment or asks the
// system; these only decide, so every front end decides alike.
namespace zelvo::messages {

// Chinese is the program's own language: its texts are written in it, and
// English comes from the catalogue.
enum class Language { chinese, english };

// As gettext picks a catalogue: the locale is the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; none, C or POSIX gives
// the program's own words (Chinese). Otherwise LANGUAGE, a colon-separated
// list, is read first, its first entry in a language we have winning, then
// the locale: Chinese for zh, English for any other.
Language language_from_locale(std::string_view lc_all, std::string_view lc_messages, std::string_view lang,
                              std::string_view language_list);

// Windows' user interface language, a LANGID (GetUserDefaultUILanguage):
// Chinese for Chinese, English for any other.
Language language_from_windows(std::uint16_t ui_language);

// A browser's languages, BCP 47 tags in its order of preference: the first
// zh or en wins, English when none is ours; no tags at all, Chinese.
Language language_from_browser(std::span<const std::string_view> tags);

}  // namespace zelvo::messages
