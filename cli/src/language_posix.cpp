#include <cstdlib>
#include <string_view>

#include "reader_language.hpp"

namespace zelvo::cli {

namespace {

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

// The environment gettext reads, so the tool speaks as the system's other
// programs do.
messages::Language reader_language() {
  return messages::language_from_locale(variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"),
                                        variable("LANGUAGE"));
}

}  // namespace zelvo::cli
