#pragma once

#include <string>
#include <string_view>

#include "zelvo/messages/catalogue.hpp"

// The page's own words below the window, for words.js: each text its
// markup holds (between tags, or as an aria-label) and each its scripts
// say (say('…'), a quoted text of its own), in Chinese as written, with
// the English the page's catalogue gives it, as a JSON object from the
// Chinese to the English, in the order of the Chinese bytes, so that the
// same page always gives the same table.
namespace zelvo::web {

// A text the catalogue has no English for stops the writer (a reader of
// English would meet Chinese), and so does one of the catalogue's the page
// no longer writes (its English would go stale unseen).
std::string page_words(std::string_view markup, std::string_view script, const messages::Catalogue& english);

}  // namespace zelvo::web
