#pragma once

#include <span>

// The bytes of messages/po/en.po as msgfmt compiled it, carried in the
// program (the build writes them into a source file).
namespace zelvo::messages {

std::span<const unsigned char> english_catalogue();

}  // namespace zelvo::messages
