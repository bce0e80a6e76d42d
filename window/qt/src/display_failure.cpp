#include "zelvo/qt/display_failure.hpp"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace zelvo::qt {
namespace {

constexpr const char* no_display_line =
    "zelvo：无法打开图形显示，窗口需要桌面会话（DISPLAY 或 WAYLAND_DISPLAY）；"
    "没有桌面时可在虚拟显示上运行：xvfb-run -a zelvo\n";

// Qt's one fatal message while the application is made is that no platform
// could be started; it would abort on return, so the program ends here. The
// platforms' messages before it (an X display or a Wayland socket that
// cannot be reached, a plugin that cannot be loaded) say the same in
// English, and are left out, as are any of a start that succeeds.
void start_message(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) {
    std::fputs(no_display_line, stderr);
    std::_Exit(no_display_status);
  }
}

}  // namespace

DisplayFailureExit::DisplayFailureExit() { qInstallMessageHandler(start_message); }

DisplayFailureExit::~DisplayFailureExit() { qInstallMessageHandler(nullptr); }

}  // namespace zelvo::qt
