/*
 * Turns a duplex cell into a Duplex by comparing its trimmed text, ASCII case ignored, first with
 * the off word, whose meaning the caller supplies, then with a table.
 */
#include <optional>
#include <string>
#include <string_view>

#include "header_name.hpp"
#include "zelvo/blank.hpp"
#include "zelvo/lists/frequency_cell.hpp"
#include "zelvo/lists/vocabulary.hpp"

namespace zelvo::lists {

std::optional<Duplex> read_duplex(std::string_view text, Duplex off) {
  const std::string_view value = trim_blanks(text);
  if (same_name(value, duplex_off)) return off;
  for (const DuplexWord& word : duplex_words) {
    if (same_name(value, word.text)) return word.meaning;
  }
  return std::nullopt;
}

}  // namespace zelvo::lists
