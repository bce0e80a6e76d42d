#pragma once

#include <span>

// The bytes of web/page/po/en.po, the English of the page's own words, as
// msgfmt compiled it (the build writes them into a source file).
namespace zelvo::web {

std::span<const unsigned char> page_catalogue();

}  // namespace zelvo::web
