// The language of the page's words below the window, chosen here by the
// messages' own rule from the browser's languages, so that the page keeps
// no rule of its own. In both modules: the page asks the first it loads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "page_language.hpp"
#include "zelvo/messages/language.hpp"

#define ZELVO_EXPORT(name) extern "C" [[clang::export_name(#name)]]

// The browser's language tags (navigator.languages) joined by commas, of
// length code units at tags: 0 for Chinese, 1 for English. A tag is ASCII;
// a unit past it is kept as a byte that is no letter, so that no such tag
// reads as one of ours.
ZELVO_EXPORT(zelvo_language_from_browser)
std::int32_t zelvo_language_from_browser(const char16_t* tags, std::size_t length) {
  std::string all;
  for (std::size_t i = 0; i < length; ++i) all += tags[i] < 0x80 ? static_cast<char>(tags[i]) : '\x7f';
  std::vector<std::string_view> list;
  for (std::size_t at = 0; !all.empty() && at <= all.size();) {
    const std::size_t end = std::min(all.find(',', at), all.size());
    list.push_back(std::string_view(all).substr(at, end - at));
    at = end + 1;
  }
  return zelvo::web::page_language_number(zelvo::messages::language_from_browser(list));
}
