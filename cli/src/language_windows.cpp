#include <windows.h>

#include "reader_language.hpp"

namespace zelvo::cli {

// The language of Windows' own menus and messages for this user, as the
// system's programs choose theirs; a console's code page says nothing of it.
messages::Language reader_language() { return messages::language_from_windows(GetUserDefaultUILanguage()); }

}  // namespace zelvo::cli
