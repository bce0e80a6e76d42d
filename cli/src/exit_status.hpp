#pragma once

namespace zelvo::cli {

inline constexpr int exit_ok = 0;       // every entry gave a code
inline constexpr int exit_refused = 1;  // an entry was refused or a code was bad
inline constexpr int exit_usage = 2;    // a usage error or an unreadable file

}  // namespace zelvo::cli
