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
  QGuiApplication::setDesktopFileName(QStringLiteral(ZELVO_APP_ID));
  zelvo::qt::install_qt_translations(app);
  zelvo::qt::CalculatorWindow window;
  window.show();
  return QApplication::exec();
}
