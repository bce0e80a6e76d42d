// Prints the vocabulary of list headers as a document shows it: readme
// (Markdown), man (roff, English) or man-zh (roff, Chinese). The English
// manual (docs/manual.en.md) and the man pages hold it between two marker
// lines, and
// vocabulary_docs_check.sh keeps them so.
#include <cstdio>
#include <string>
#include <string_view>

#include "zelvo/messages/messages.hpp"

int main(int argc, char** argv) {
  const std::string_view which = argc == 2 ? argv[1] : "";
  std::string text;
  if (which == "readme") {
    text = zelvo::messages::vocabulary_readme();
  } else if (which == "man" || which == "man-zh") {
    text = zelvo::messages::vocabulary_man(which == "man-zh");
  } else {
    std::fputs("usage: vocabulary_docs readme|man|man-zh\n", stderr);
    return 2;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
