#pragma once

#include <cstdint>

#include "zelvo/messages/language.hpp"

// The page's number for a language, as it passes one to the module and the
// module gives one back: 0 Chinese, 1 English (any other, Chinese, the
// program's own language).
namespace zelvo::web {

inline messages::Language page_language(std::int32_t number) {
  return number == 1 ? messages::Language::english : messages::Language::chinese;
}
inline std::int32_t page_language_number(messages::Language language) {
  return language == messages::Language::english ? 1 : 0;
}

}  // namespace zelvo::web
