#pragma once

namespace zelvo::qt {

// Has screen readers meet the calculator window as a window (an AT-SPI
// frame, named by its caption) rather than as a plain widget; its children
// are Qt's own. Installing it again does nothing.
void install_window_accessible();

}  // namespace zelvo::qt
