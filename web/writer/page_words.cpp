#include "page_words.hpp"

#include <optional>
#include <set>
#include <stdexcept>

#include "page.hpp"

namespace zelvo::web {
namespace {

// The texts between the markup's tags that hold more than blanks, and its
// aria-label values. The markup is the writer's own, with no character
// references or comments in it.
void markup_texts(std::string_view markup, std::set<std::string, std::less<>>& texts) {
  for (std::size_t end = markup.find('>'); end != std::string_view::npos; end = markup.find('>', end + 1)) {
    const std::size_t next = markup.find('<', end);
    const std::string_view between = markup.substr(end + 1, next - end - 1);
    if (between.find_first_not_of(" \n") != std::string_view::npos) texts.emplace(between);
  }
  constexpr std::string_view label = "aria-label=\"";
  for (std::size_t at = markup.find(label); at != std::string_view::npos; at = markup.find(label, at)) {
    at += label.size();
    texts.emplace(markup.substr(at, markup.find('"', at) - at));
  }
}

// The texts the scripts say: say('…'), written with no quote or backslash
// inside.
void script_texts(std::string_view script, std::set<std::string, std::less<>>& texts) {
  constexpr std::string_view call = "say('";
  for (std::size_t at = script.find(call); at != std::string_view::npos; at = script.find(call, at)) {
    at += call.size();
    const std::size_t end = script.find('\'', at);
    if (end == std::string_view::npos) throw std::runtime_error("a say(' with no end in the page's scripts");
    texts.emplace(script.substr(at, end - at));
  }
}

}  // namespace

std::string page_words(std::string_view markup, std::string_view script, const messages::Catalogue& english) {
  std::set<std::string, std::less<>> texts;
  markup_texts(markup, texts);
  script_texts(script, texts);
  std::string table = "{";
  for (const std::string& text : texts) {
    const std::optional<std::string_view> found = english.find(text);
    if (!found) throw std::runtime_error("the page's catalogue has no English for \"" + text + "\"");
    if (table.size() > 1) table += ',';
    table += json_text(text) + ':' + json_text(*found);
  }
  // Its texts and its header.
  if (english.size() != texts.size() + 1) throw std::runtime_error("the page's catalogue holds texts the page does not write");
  return table + "}";
}

}  // namespace zelvo::web
