#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zelvo/lists/vocabulary.hpp"

// A header cell read by its words: what it names, in which unit. Each cell
// is read alone; which of them a list reads is the header scan's to say.
namespace zelvo::lists {


// The name's words, lower case, its unit in brackets left out.
std::vector<std::string> name_words(std::string_view name);

// What the cell names, or nothing when any of its words is not in the
// vocabulary, or its words make no column ("Rx Tone", "rToneFreq").
std::optional<ColumnMeaning> column_meaning(std::string_view cell);

// For a cell that names nothing: the closest name made of vocabulary words
// that does (a word misspelt, two run together), or nothing.
std::optional<std::string> closest_name(std::string_view cell);

// Whether any word of the cell is, or is close to, a vocabulary word: a
// cell of a long header that is shown when it is refused.
bool looks_like_column(std::string_view cell);

}  // namespace zelvo::lists
