#pragma once

namespace zelvo::qt {

// The status of a program that could not open the desktop's display.
inline constexpr int no_display_status = 2;

// Made just before the QApplication and ended just after it: while it
// lives, Qt failing to open a display (no desktop session, a display that
// cannot be reached) ends the program with one Chinese line on stderr and
// no_display_status, in place of Qt's abort with English advice to
// reinstall. Qt's messages while the application is made are left out:
// those of a failure say what that line says, in English.
class DisplayFailureExit {
 public:
  DisplayFailureExit();
  ~DisplayFailureExit();
  DisplayFailureExit(const DisplayFailureExit&) = delete;
  DisplayFailureExit& operator=(const DisplayFailureExit&) = delete;
};

}  // namespace zelvo::qt
