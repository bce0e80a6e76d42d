#include "zelvo/qt/display_failure.hpp"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zelvo::qt {
namespace {

constexpr const char* no_display_line =
    "zelvo：无法打开图形显示，窗口需要桌面会话（DISPLAY 或 WAYLAND_DISPLAY）；"
    "没有桌面时可在虚拟显示上运行：xvfb-run -a zelvo\n";

// Qt's one fatal message while the application is made is that no platform
// could be started; it would abort on return, so the program ends here.
void start_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(no_display_line, stderr);
    std::_Exit(no_display_status);
  }
  if (context.category != nullptr && std::string_view(context.category).starts_with("qt.qpa.")) return;
  const QByteArray line = (qFormatLogMessage(type, context, message) + u'\n').toLocal8Bit();
  std::fputs(line.constData(), stderr);
}

}  // namespace

DisplayFailureExit::DisplayFailureExit() { qInstallMessageHandler(start_message); }

DisplayFailureExit::~DisplayFailureExit() { qInstallMessageHandler(nullptr); }

}  // namespace zelvo::qt
