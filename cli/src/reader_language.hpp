#pragma once

#include "zelvo/messages/language.hpp"

// The language the person running the tool reads, as the system says it:
// the locale's environment (language_posix.cpp) or Windows' user interface
// language (language_windows.cpp), one of them chosen by the build. Read
// once, when the tool starts.
namespace zelvo::cli {

messages::Language reader_language();

}  // namespace zelvo::cli
