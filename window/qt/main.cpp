#include <QApplication>

#include <optional>

#include "zelvo/qt/calculator_window.hpp"
#include "zelvo/qt/display_failure.hpp"
#include "zelvo/qt/qt_translations.hpp"

// Only wiring: the window is the program, and closing it ends the program.
int main(int argc, char* argv[]) {
  std::optional<zelvo::qt::DisplayFailureExit> no_display(std::in_place);
  QApplication app(argc, argv);
  no_display.reset();
  // One name for the menu entry and the running window: the Wayland app id
  // is the desktop file's, the X11 window class the application's name.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZELVO_APP_ID));
  QCoreApplication::setApplicationName(QStringLiteral(ZELVO_APP_ID));
  zelvo::qt::install_qt_translations(app);
  zelvo::qt::CalculatorWindow window;
  window.show();
  return QApplication::exec();
}
