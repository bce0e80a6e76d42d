#pragma once

#include <optional>
#include <string>
#include <string_view>

// The page's scripts and style sheet as the single file carries them: the
// comments, indentation and blank lines that only their readers need are
// left out, and nothing else. Every run of blanks and comments becomes one
// line break if it held one (so that a script's line ends mean what they
// meant), else one space; strings, template literals, regular expressions
// and a style sheet's url(...) are kept byte for byte. Empty when the text
// ends inside one of them or inside a comment, which only a broken source
// does: the writer stops rather than guess.
namespace zelvo::web {

std::optional<std::string> stripped_script(std::string_view script);
std::optional<std::string> stripped_style(std::string_view style);

}  // namespace zelvo::web
