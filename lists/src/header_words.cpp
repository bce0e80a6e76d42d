#include "header_words.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "header_name.hpp"

namespace zelvo::lists {

namespace {

bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }
bool splits_words(char c) { return c == ' ' || c == '\t' || c == '_' || c == '-' || c == '.'; }

constexpr std::string_view ideographic_space = "\u3000";

const HeaderWord* find_word(std::string_view text) {
  for (const HeaderWord& word : header_words) {
    if (word.text == text) return &word;
  }
  return nullptr;
}

// The bytes of the UTF-8 character at the start of text (one for a byte
// that starts none).
std::size_t character_size(std::string_view text) {
  std::size_t size = 1;
  while (size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) ++size;
  return size;
}

// The vocabulary's longest word that text starts with, among those not in
// ASCII; else its first character, a word of its own.
std::size_t cjk_word_size(std::string_view text) {
  std::size_t longest = 0;
  for (const HeaderWord& word : header_words) {
    if (!word.text.empty() && !is_ascii(word.text.front()) && text.starts_with(word.text)) {
      longest = std::max(longest, word.text.size());
    }
  }
  return longest > 0 ? longest : character_size(text);
}

// Edits (a letter put in, left out or changed) from a to b, a row of the
// table at a time.
std::size_t edits(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// What an unknown English word may have meant: the nearest vocabulary word
// (none for a word of two letters, too many of which are one letter from
// rx or tx), or two run together.
std::optional<std::string> nearest_word(std::string_view word) {
  if (!std::all_of(word.begin(), word.end(), is_ascii)) return std::nullopt;
  for (std::size_t cut = 1; cut < word.size(); ++cut) {
    const HeaderWord* first = find_word(word.substr(0, cut));
    const HeaderWord* second = find_word(word.substr(cut));
    if (first && second) return std::string(first->text) + " " + std::string(second->text);
  }
  const std::size_t allowed = word.size() <= 2 ? 0 : word.size() <= 6 ? 1 : 2;
  std::optional<std::string> best;
  std::size_t best_edits = allowed + 1;
  for (const HeaderWord& known : header_words) {
    if (known.text.empty() || !is_ascii(known.text.front())) continue;
    const std::size_t n = edits(word, known.text);
    if (n < best_edits) {
      best_edits = n;
      best = std::string(known.text);
    }
  }
  return best;
}

}  // namespace

std::vector<std::string> name_words(std::string_view name) {
  std::vector<std::string> words;
  std::string ascii;
  const auto end_ascii = [&] {
    if (!ascii.empty()) words.push_back(std::move(ascii));
    ascii.clear();
  };
  for (std::size_t i = 0; i < name.size();) {
    const std::string_view rest = name.substr(i);
    if (is_ascii(rest.front())) {
      if (splits_words(rest.front())) {
        end_ascii();
      } else {
        ascii += ascii_lower(rest.front());
      }
      ++i;
      continue;
    }
    end_ascii();
    if (rest.starts_with(ideographic_space)) {
      i += ideographic_space.size();
      continue;
    }
    const std::size_t size = cjk_word_size(rest);
    words.emplace_back(rest.substr(0, size));
    i += size;
  }
  end_ascii();
  return words;
}

std::optional<ColumnMeaning> column_meaning(std::string_view cell) {
  const HeaderName name = header_name(cell);
  std::array<bool, 7> said{};
  std::optional<Unit> unit_word;
  ColumnMeaning meaning;
  meaning.entries = true;
  bool mhz_word = false;
  for (const std::string& text : name_words(name.name)) {
    const HeaderWord* word = find_word(text);
    if (!word) return std::nullopt;
    if (word->meaning == WordMeaning::unit) {
      if (unit_word) return std::nullopt;
      unit_word = word->unit;
      continue;
    }
    bool& once = said[static_cast<std::size_t>(word->meaning)];
    if (once) return std::nullopt;
    once = true;
    if (word->unit == Unit::mhz) mhz_word = true;
    for (const DuplexOff& off : duplex_off_by_column) {
      if (off.column_word == word->text) meaning.off = off.meaning;
    }
  }
  const auto is_said = [&](WordMeaning m) { return said[static_cast<std::size_t>(m)]; };
  const auto count = static_cast<std::size_t>(std::count(said.begin(), said.end(), true));
  const auto rule = std::find_if(column_names.begin(), column_names.end(), [&](const ColumnName& c) {
    return is_said(c.first) && (!c.second || is_said(*c.second)) && count == (c.second ? 2u : 1u);
  });
  if (rule == column_names.end()) return std::nullopt;
  meaning.role = rule->role;
  meaning.entries = !mhz_word;
  meaning.unit = name.unit ? *name.unit : unit_word ? *unit_word : mhz_word ? Unit::mhz : Unit::khz;
  return meaning;
}

std::optional<std::string> closest_name(std::string_view cell) {
  if (column_meaning(cell)) return std::nullopt;
  const std::vector<std::string> words = name_words(header_name(cell).name);
  std::string suggested;
  bool changed = false;
  for (const std::string& word : words) {
    std::optional<std::string> instead;
    if (!find_word(word)) {
      instead = nearest_word(word);
      if (!instead) return std::nullopt;
      changed = true;
    }
    if (!suggested.empty()) suggested += ' ';
    suggested += instead ? *instead : word;
  }
  if (!changed || !column_meaning(suggested)) return std::nullopt;
  return suggested;
}

bool looks_like_column(std::string_view cell) {
  if (column_meaning(cell) || closest_name(cell)) return true;
  const std::vector<std::string> words = name_words(header_name(cell).name);
  return std::any_of(words.begin(), words.end(), [](const std::string& text) {
    const HeaderWord* word = find_word(text);
    return word && word->meaning != WordMeaning::unit;
  });
}

}  // namespace zelvo::lists
